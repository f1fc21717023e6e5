#!/usr/bin/python3
"""What a screen reader finds in the program, asked over AT-SPI as Orca asks.

Starts the program given on the command line (on the display and the session bus it is run
with; the caller sets QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1), opens its windows through their menu
commands' AT-SPI actions, and checks the links of the websites window (a named link whose
description and press action tell its address), the about box's icon (named), and the words of a
document (from one word's start to the next, trailing space included). Prints one line a check
and exits non-zero when one fails.
"""

import subprocess
import sys
import time

import pyatspi

APPLICATION = "TarnwickVelmoraTool"
failures = []


def check(ok, what):
    print(("checked: " if ok else "FAILED: ") + what)
    if not ok:
        failures.append(what)
    return ok


def wait_for(find, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.2)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == APPLICATION:
            return app
    return None


def descendants(root, keep):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if keep(node):
            found.append(node)
        stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
    return found


def run_command(app, name):
    """Presses the menu command of that name as assistive technology does."""
    items = descendants(app, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == name)
    if not check(len(items) == 1, "one menu command %r" % name):
        return False
    action = items[0].queryAction()
    action.doAction(0)
    return True


def check_links(app):
    links = wait_for(lambda: [
        n for n in descendants(app, lambda n: n.getRole() == pyatspi.ROLE_LINK)
        if n.name])
    links = links or []
    check(len(links) == 17, "the websites window shows 17 links (%d)" % len(links))
    for link in links:
        description = link.description
        address = description.rsplit(", ", 1)[-1]
        check(address.startswith("https://"),
              "link %r tells its address in its description (%r)" % (link.name, description))
        action = link.queryAction()
        said = [action.getDescription(i) for i in range(action.nActions)]
        check(any(address in text for text in said),
              "link %r can be pressed to open %s" % (link.name, address))
        if "Hyperlink" in link.get_interfaces():
            uri = link.queryHyperlink().getURI(0)
            check(uri == address, "link %r is a hyperlink to %s (%s)" % (link.name, address, uri))
    if links and "Hyperlink" not in links[0].get_interfaces():
        print("note: the toolkit's AT-SPI bridge offers no Hyperlink interface; the address "
              "is in the description and the press action")


def check_about_icon(app):
    icons = wait_for(lambda: descendants(app, lambda n: n.getRole() == pyatspi.ROLE_IMAGE))
    icons = icons or []
    check(len(icons) == 1 and icons[0].name != "",
          "the about box's icon is named (%r)" % [icon.name for icon in icons])


def is_word_start(text, at):
    return text[at].isalnum() and (at == 0 or not text[at - 1].isalnum())


def check_document_words(app):
    documents = wait_for(lambda: [
        n for n in descendants(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
        if "Text" in n.get_interfaces() and n.queryText().characterCount > 100])
    if not check(bool(documents), "a document is open"):
        return
    text = documents[0].queryText()
    whole = text.getText(0, min(text.characterCount, 2000))
    # Where Orca looks after the first Ctrl+Right: just before the second word's start.
    second = next(i for i in range(1, len(whole)) if is_word_start(whole, i))
    for offset in (0, second - 1, second):
        word, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START)
        check(start <= offset < end and word == whole[start:end] and word[-1].isspace()
              and is_word_start(whole, end),
              "the word at %d runs from a word's start to the next one's (%r, %d..%d)"
              % (offset, word, start, end))


def main(program):
    process = subprocess.Popen([program])
    try:
        app = wait_for(application, 30)
        if not check(app is not None, "the program is on the accessibility bus"):
            return 1
        if run_command(app, "Websites"):
            check_links(app)
        if run_command(app, "About"):
            check_about_icon(app)
        if run_command(app, "Cvarlist"):
            check_document_words(app)
    finally:
        process.terminate()
        process.wait(10)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
