# shellcheck shell=bash
# Paths in every script under wine: docgen.exe and TarnwickVelmoraTool.exe, given folders and
# files under C:\ named in Latin-1, Latin-2, Cyrillic, CJK and letters beyond 16 bits, write
# and show exactly those names, never a look-alike in the ANSI code page ("Lódz", "????").
#
# Sourced by scripts/suites/wine once the wine desktop is up, the zip is unpacked into
# $installed and its helpers are defined (pass, fail, wait_window, keys, focus, shoot, $work,
# $shots, $main_caption), before it starts the program itself: every program started here is
# closed again before the suite goes on.
# shellcheck shell=bash disable=SC2154 # $work, $installed and $main_caption are the suite's

echo "Paths in every script under wine:"

# Folder names, one script each, the Latin-1 one with a space as a folder under Documents has;
# the last with a letter beyond 16 bits, two UTF-16 units in Windows' own names.
paths_names=('Mein Spiel Döcs' 'Łódź' 'Игра' 'ゲーム' '𝔊ame')
paths_root="$WINEPREFIX/drive_c/tvt-paths"
paths_root_win='C:\tvt-paths'
rm -rf "$paths_root"
mkdir -p "$paths_root"
paths_model_caption='Models Full List - Velmora Tool V1.0 - Made By Zembrik'

# wine turns its arguments into the Windows command line from the locale's encoding: UTF-8,
# whatever the caller's locale, so that a name reaches the program as the letters it is.
paths_wine() { LC_ALL=C.UTF-8 wine "$@"; }

# A pack of the game's form: FILE, then PATH=SIZE for each file stored, in that order.
paths_make_pack() {
  python3 - "$@" <<'PYTHON'
import struct, sys
out, files = sys.argv[1], [arg.rsplit("=", 1) for arg in sys.argv[2:]]
data, directory = b"", b""
for path, size in files:
    name = path.encode("utf-8")
    directory += struct.pack("<I", len(name)) + name + struct.pack("<II", len(data), int(size))
    data += b"d" * int(size)
with open(out, "wb") as pack:
    pack.write(data + directory + struct.pack("<IIB", len(files), len(data), 0))
PYTHON
}

# The text lines of a document in the stored form, as UTF-8 (\'hh is a byte of Windows-1252,
# \uN? a UTF-16 unit), as many as docgen counts: a paragraph mark at the very end ends the
# last line rather than beginning another.
paths_document_lines() {
  python3 - "$1" <<'PYTHON'
import re, sys
text = open(sys.argv[1], "rb").read().decode("ascii")
body = text[text.index("\\fs17 ") + len("\\fs17 "):]
units, lines, ended = [], [], False
def line_done():
    lines.append(b"".join(u.to_bytes(2, "little") for u in units).decode("utf-16-le"))
    units.clear()
token = re.compile(r"\r\n\\par ?|\\\n|\\\\|\\[{}]|\\tab |\\'([0-9a-f]{2})|\\u(-?\d+)\?|[{}]|[^\\{}]", re.S)
at = 0
while at < len(body):
    found = token.match(body, at)
    if not found:
        sys.exit("not the stored form at byte %d: %r" % (at, body[at:at + 20]))
    piece, at = found.group(0), found.end()
    if piece.startswith("\r\n\\par") or piece == "\\\n":
        line_done()
        ended = True
        continue
    if piece == "}":
        break
    elif piece == "\\tab ":
        units.append(9)
    elif found.group(1):
        units.extend(ord(c) for c in bytes([int(found.group(1), 16)]).decode("cp1252"))
    elif found.group(2):
        units.append(int(found.group(2)) & 0xFFFF)
    else:
        units.append(ord(piece[-1]))
    ended = False
if units or not ended:
    line_done()  # the last line, without a paragraph mark
sys.stdout.write("".join(line + "\n" for line in lines))
PYTHON
}

# The number of text lines of a document, and its size in bytes, grouped ("?" when it is not
# there).
paths_line_count() { paths_document_lines "$1" 2>/dev/null | grep -c '' || echo '?'; }
paths_size() {
  local bytes
  bytes=$(stat -c %s "$1" 2>/dev/null) || { echo '?'; return; }
  sed -e ':a' -e 's/\B[0-9]\{3\}\>/,&/' -e 'ta' <<<"$bytes" # grouped, as docgen writes it
}

# Runs docgen.exe ARGS... from $work; its output (CR taken out) in $paths_said, its errors in
# $paths_errors, its exit status in $paths_status.
paths_docgen() {
  paths_status=0
  (cd "$work" && paths_wine "$installed/docgen.exe" "$@" >"$work/paths-docgen.out" 2>"$work/paths-docgen.err") ||
    paths_status=$?
  paths_said=$(tr -d '\r' <"$work/paths-docgen.out")
  paths_errors=$(tr -d '\r' <"$work/paths-docgen.err")
}

# pass NAME when docgen ended well and said exactly EXPECTED, else fail with what was seen.
paths_check_said() {
  local name=$1 expected=$2
  if ((paths_status == 0)) && [[ "$paths_said" == "$expected" ]]; then
    pass "$name"
  else
    fail "$name: exit $paths_status, said"
    printf '%s\n' "$paths_said" "$paths_errors" | sed 's/^/        | /'
    echo "        expected"
    printf '%s\n' "$expected" | sed 's/^/        | /'
  fi
}

# pass NAME when every file named exists under its exact name, else fail naming those missing
# and what the folder holds instead.
paths_check_files() {
  local name=$1 missing=() file
  shift
  for file in "$@"; do [[ -f "$file" ]] || missing+=("$file"); done
  if ((${#missing[@]} == 0)); then
    pass "$name"
  else
    fail "$name: missing ${missing[*]#"$paths_root/"}; the folder holds:"
    (cd "$(dirname "${missing[0]}")" 2>/dev/null || exit 0; ls -A || true) | sed 's/^/        | /'
  fi
}

# The game of the script NAME in $paths_root/NAME: two packs (the second named in the
# script), loose files in models\ and materials\ named in it as well and a note; and a folder
# "NAME work" for the outputs of docgen's single commands, with a console dump. A name inside
# the game is NAME with its spaces taken out and "NPC" after it.
paths_make_game() {
  local name=$1 game="$paths_root/$1" npc="${1// /}NPC"
  mkdir -p "$game/models/character/$npc" "$game/materials/models/character/$npc" "$paths_root/$name work"
  paths_make_pack "$game/pack000.vpk" "sound/$npc/hello.wav=11" "models/character/npc/guard.mdl=5"
  paths_make_pack "$game/pack001 $name.vpk" "materials/models/character/$npc/f.vmt=7" \
    "models/character/$npc/$npc.mdl=13"
  printf 'mod' >"$game/models/character/$npc/$npc.mdl"
  printf 'loose' >"$game/materials/models/character/$npc/f.vmt"
  printf 'not a game\r\n' >"$game/notes.txt"
  printf 'sv_gravity                               : 800      : , sv             : Gravity\r\n' \
    >"$paths_root/$name work/$name dump.txt"
}

# Every docgen command that takes a path, on the game of the script NAME: it writes under the
# names it was given and says so in the same letters.
paths_docgen_commands() {
  local name=$1 npc="${1// /}NPC"
  local game="$paths_root/$name" game_win="$paths_root_win\\$name"
  local out="$paths_root/$name work" out_win="$paths_root_win\\$name work"
  local docs="$paths_root/$name docs" project="$paths_root/$name project"
  local seen expected document built=() differ=()

  paths_docgen scan "$game_win\\models\\character" "$out_win\\$name models.manifest"
  paths_check_said "docgen scan in \"$name\" names its manifest" \
    "wrote $out_win\\$name models.manifest (1 entry)"
  paths_check_files "docgen scan in \"$name\" writes it" "$out/$name models.manifest"
  seen=$(cat "$out/$name models.manifest" 2>/dev/null || true)
  if [[ "$seen" == "$npc/$npc.mdl	3" ]]; then
    pass "docgen scan in \"$name\" lists the file named in it"
  else
    fail "docgen scan in \"$name\" listed \"$seen\""
  fi

  paths_docgen listing "$out_win\\$name models.manifest" "$out_win\\$name model-listing.rtf" --as model \
    --root "$game_win\\models\\character"
  paths_check_said "docgen listing --as model in \"$name\" names its document" \
    "wrote $out_win\\$name model-listing.rtf ($(paths_line_count "$out/$name model-listing.rtf") lines)"
  paths_check_files "docgen listing in \"$name\" writes it" "$out/$name model-listing.rtf"
  seen=$(paths_document_lines "$out/$name model-listing.rtf" 2>&1 | head -3 || true)
  expected="$game_win\\models\\character\\	-------	1	0	0	0
$game_win\\models\\character\\$npc\\	-------	0	1	3	3
$npc.mdl"
  if [[ "$seen" == "$expected" ]]; then
    pass "docgen listing in \"$name\" names the root and the file in its rows"
  else
    fail "docgen listing in \"$name\" begins"
    printf '%s\n' "$seen" | sed 's/^/        | /'
  fi

  paths_docgen pack "$game_win\\pack000.vpk" "$game_win\\pack001 $name.vpk" "$paths_root_win\\$name packs"
  paths_check_said "docgen pack in \"$name\" names its manifests" \
    "wrote $paths_root_win\\$name packs\\pack000.manifest
wrote $paths_root_win\\$name packs\\pack001 $name.manifest"
  paths_check_files "docgen pack in \"$name\" writes them" "$paths_root/$name packs/pack000.manifest" \
    "$paths_root/$name packs/pack001 $name.manifest"
  seen=$(cat "$paths_root/$name packs/pack001 $name.manifest" 2>/dev/null || true)
  if [[ "$seen" == "materials/models/character/$npc/f.vmt	7
models/character/$npc/$npc.mdl	13" ]]; then
    pass "docgen pack in \"$name\" lists the files named in it"
  else
    fail "docgen pack in \"$name\" listed \"$seen\""
  fi

  paths_docgen pack-listing "$paths_root_win\\$name packs" "$out_win\\$name pack-listing.rtf"
  paths_check_said "docgen pack-listing in \"$name\" names its document" \
    "wrote $out_win\\$name pack-listing.rtf ($(paths_line_count "$out/$name pack-listing.rtf") lines)"
  seen=$(paths_document_lines "$out/$name pack-listing.rtf" 2>&1 | grep ' filelist$' || true)
  if [[ "$seen" == "pack000.vpk filelist
pack001 $name.vpk filelist" ]]; then
    pass "docgen pack-listing in \"$name\" heads each section with its pack's name"
  else
    fail "docgen pack-listing in \"$name\" headed its sections \"$seen\""
  fi

  paths_docgen console "$out_win\\$name dump.txt" "$out_win"
  paths_check_said "docgen console in \"$name\" names its dump and documents" \
    "read 1 row from $out_win\\$name dump.txt; it has no count line, so a dump cut short would not show
wrote $out_win\\cvar-list.rtf ($(paths_line_count "$out/cvar-list.rtf") lines, $(paths_size "$out/cvar-list.rtf") bytes)
wrote $out_win\\command-list.rtf ($(paths_line_count "$out/command-list.rtf") lines, $(paths_size "$out/command-list.rtf") bytes)"
  paths_check_files "docgen console in \"$name\" writes them" "$out/cvar-list.rtf" "$out/command-list.rtf"

  paths_docgen game "$game_win" "$paths_root_win\\$name docs" --console "$out_win\\$name dump.txt"
  paths_check_said "docgen game on \"$name\" names its packs and the folder it writes" \
    "read 1 row from $out_win\\$name dump.txt; it has no count line, so a dump cut short would not show
read pack000.vpk: 2 files
read pack001 $name.vpk: 2 files
read models\\ (loose): 1 file
read materials\\ (loose): 1 file
wrote 5 documents into $paths_root_win\\$name docs from 2 packs (4 files) and 2 loose files"
  paths_check_files "docgen game on \"$name\" writes its documents" "$docs/model-listing.rtf" \
    "$docs/character-listing.rtf" "$docs/pack-listing.rtf" "$docs/cvar-list.rtf" "$docs/command-list.rtf"
  seen=$(paths_document_lines "$docs/model-listing.rtf" 2>&1 | head -1 || true)
  if [[ "$seen" == "$game_win\\models\\character\\	-------	2	0	0	0" ]]; then
    pass "docgen game on \"$name\": the model listing's first row names the game folder"
  else
    fail "docgen game on \"$name\": the model listing begins \"$seen\""
  fi
  if paths_document_lines "$docs/character-listing.rtf" 2>&1 |
      grep -qxF "$game_win\\materials\\models\\character\\$npc\\	-------	0	1	5	5"; then
    pass "docgen game on \"$name\": the character listing names the loose folder"
  else
    fail "docgen game on \"$name\": no row of $npc in the character listing"
  fi

  paths_docgen game "$paths_root_win\\$name missing" "$paths_root_win\\$name missing docs"
  if ((paths_status == 1)) && [[ -z "$paths_said" &&
      "$paths_errors" == "docgen game: $paths_root_win\\$name missing: no such folder" ]]; then
    pass "docgen game on a missing \"$name missing\" names it"
  else
    fail "docgen game on a missing \"$name missing\": exit $paths_status, said \"$paths_said\", \"$paths_errors\""
  fi

  # The project's documents/ in a folder of this name, its built documents taken out.
  mkdir -p "$project"
  cp -r "$ROOT/documents" "$project/"
  rm -f "$project"/documents/*.rtf
  cp "$ROOT/documents/help.rtf" "$project/documents/"
  paths_docgen build "$paths_root_win\\$name project"
  for document in cvar-list command-list model-listing character-listing pack-listing; do
    built+=("wrote $paths_root_win\\$name project\\documents\\$document.rtf")
    cmp -s "$ROOT/documents/$document.rtf" "$project/documents/$document.rtf" || differ+=("$document.rtf")
  done
  paths_check_said "docgen build in \"$name project\" names what it wrote" "$(printf '%s\n' "${built[@]}")"
  if ((${#differ[@]} == 0)); then
    pass "docgen build in \"$name project\" writes the shipped documents there"
  else
    fail "docgen build in \"$name project\": not the shipped ${differ[*]}"
  fi
}

for paths_name in "${paths_names[@]}"; do
  paths_make_game "$paths_name"
  paths_docgen_commands "$paths_name"
done

# A name as long as a name may well be, in letters of two bytes each in UTF-8 (Linux, and wine
# on it, hold at most 255 bytes), written and then written again over the first: its
# temporary file and the old one's backup beside it take the same letters, so fit too.
paths_long_name() {
  local long time
  long=$(printf 'Д%.0s' $(seq 100))
  for time in first second; do
    # A path that long is named cut in its middle, in quotes, its start and its end shown.
    paths_docgen listing "$paths_root_win\\Игра work\\Игра models.manifest" "$paths_root_win\\Игра work\\$long.rtf"
    if ((paths_status == 0)) &&
        [[ "$paths_said" == "wrote \"$paths_root_win\\Игра work\\"*"..."*"Д.rtf\" ($(paths_line_count "$paths_root/Игра work/$long.rtf") lines)" ]]; then
      pass "docgen listing writes a document named in 100 Cyrillic letters, the $time time"
    else
      fail "docgen listing writes a document named in 100 Cyrillic letters, the $time time: said \"$paths_said\""
    fi
  done
  paths_check_files "docgen listing writes it under that name" "$paths_root/Игра work/$long.rtf"
}
paths_long_name

# What docgen was given made nothing but the names it was given: no look-alike folder.
paths_only_named() {
  local made expected name
  made=$(find "$paths_root" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort)
  expected=$(for name in "${paths_names[@]}"; do
    printf '%s\n' "$name" "$name work" "$name packs" "$name docs" "$name project"
  done | LC_ALL=C sort)
  if [[ "$made" == "$expected" ]]; then
    pass "C:\\tvt-paths holds only the folders named on the command lines"
  else
    fail "C:\\tvt-paths holds other folders than those named:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$made") | sed 's/^/        /' || true
  fi
}
paths_only_named

# The program with the arguments ARGS... (in the background, from $work); its process id in
# $paths_pid, its output in $work/paths-program.log.
paths_start() {
  (cd "$work" && LC_ALL=C.UTF-8 exec wine "$installed/TarnwickVelmoraTool.exe" "$@" >"$work/paths-program.log" 2>&1) &
  paths_pid=$!
}

# Whether the process $1 is running (not ended, nor ended and not yet waited for).
paths_running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ "$state" != Z* ]]
}

# Closes every window of the program started as process $1 as a user does, Alt+F4 on each (only
# once one of its windows has the focus), and waits for it to end; one that has not ended after
# 20 s is ended, and that is a failure.
paths_close() {
  local pid=$1 id
  for _ in $(seq 100); do
    paths_running "$pid" || break
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1 || true)
    if [[ -n "$id" ]]; then
      focus "$id" || true
      if [[ "$(xdotool getactivewindow 2>/dev/null || true)" == "$id" ]]; then keys alt+F4 || true; fi
    fi
    sleep 0.2
  done
  if paths_running "$pid"; then
    fail "the program (process $pid) did not end when its windows were closed"
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

# Starts the program with ARGS..., opens ModelFull from the menu by keyboard, copies the
# viewer's whole text and checks that its first row names the game folder GAME (its Windows
# path); SHOT names a screenshot of the viewer, if one is to be taken. Closes the program.
paths_model_viewer() {
  local name=$1 game=$2 shot=$3 main viewer text
  shift 3
  paths_start "$@"
  if ! main=$(wait_window "$main_caption"); then
    fail "$name: the main window did not appear"
    sed 's/^/        | /' "$work/paths-program.log" || true
    paths_close "$paths_pid"
    return
  fi
  focus "$main" || true
  keys alt Right Return || true # the second command of the menu bar, ModelFull
  if ! viewer=$(wait_window "$paths_model_caption"); then
    fail "$name: ModelFull opened no window"
    paths_close "$paths_pid"
    return
  fi
  focus "$viewer" || true
  if [[ -n "$shot" ]]; then shoot "$viewer" "$shot" || true; fi
  keys ctrl+a ctrl+c || true # the document area has the focus when the viewer opens
  sleep 0.5
  text=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r' | head -1 || true)
  if [[ "$text" == "$game\\models\\character\\	-------	2	0	0	0" ]]; then
    pass "$name: the model listing's first row names the game folder"
  else
    fail "$name: the model listing's first row is \"$text\""
  fi
  paths_close "$paths_pid"
}

paths_model_viewer "--documents \"C:\\...\\Łódź docs\"" "$paths_root_win\\Łódź" '' \
  --documents "$paths_root_win\\Łódź docs"
paths_model_viewer "--documents \"C:\\...\\Mein Spiel Döcs docs\"" "$paths_root_win\\Mein Spiel Döcs" '' \
  --documents "$paths_root_win\\Mein Spiel Döcs docs"
paths_model_viewer "the game folder \"C:\\...\\Игра\" as the argument" "$paths_root_win\\Игра" Form7-game-folder \
  "$paths_root_win\\Игра"
paths_model_viewer "--game \"C:\\...\\ゲーム\" --console" "$paths_root_win\\ゲーム" '' \
  --game "$paths_root_win\\ゲーム" --console "$paths_root_win\\ゲーム work\\ゲーム dump.txt"
paths_model_viewer "--documents \"C:\\...\\𝔊ame docs\"" "$paths_root_win\\𝔊ame" '' \
  --documents "$paths_root_win\\𝔊ame docs"

# The program started with the arguments ARGS...: the text of the one message it shows at start,
# copied from its box, in $paths_message (the box closed after); fails when no box comes up.
paths_start_message() {
  local box
  paths_message=""
  paths_start "$@"
  box=$(wait_window 'TarnwickVelmoraTool ') || return 1
  focus "$box" || true
  keys ctrl+c || true # a message box copies its title and text
  sleep 0.5
  paths_message=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true)
  keys Return || true
}

# A folder that is not there, named in the one message at start as it was given.
paths_missing_documents() {
  local folder="$paths_root_win\\Игра missing"
  if ! paths_start_message --documents "$folder"; then
    fail "--documents of a missing folder showed no message"
  elif grep -qxF "$folder: no such folder" <<<"$paths_message"; then
    pass "--documents of a missing \"C:\\...\\Игра missing\": the message names it"
  else
    fail "--documents of a missing folder: the message says"
    printf '%s\n' "$paths_message" | sed 's/^/        | /'
  fi
  paths_close "$paths_pid"
}
paths_missing_documents

# A file dropped on the program is read as a console dump; one that is none is named, with what
# it is not, in the one message at start, and the program goes on with its built-in lists.
paths_dropped_file() {
  local file="$paths_root_win\\Łódź\\notes.txt"
  if ! paths_start_message "$file"; then
    fail "a dropped file (C:\\...\\Łódź\\notes.txt) showed no message"
    paths_close "$paths_pid"
    return
  fi
  if grep -qF "$file, line 1: not a cvarlist or cmdlist output" <<<"$paths_message"; then
    pass "a dropped file that is no dump is named in the message, with what it is not"
  else
    fail "a dropped file: the message says"
    printf '%s\n' "$paths_message" | sed 's/^/        | /'
  fi
  if wait_window "$main_caption" >/dev/null; then
    pass "a dropped file (C:\\...\\Łódź\\notes.txt): the main window is up"
  else
    fail "a dropped file (C:\\...\\Łódź\\notes.txt): the main window did not appear"
  fi
  paths_close "$paths_pid"
}
paths_dropped_file
