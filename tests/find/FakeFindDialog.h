#pragma once

#include "find/FakeTextView.h"
#include "find/FindDialogState.h"
#include "find/FindDialogWindow.h"
#include "find/FindOwner.h"
#include "support/FakeMessageBoxService.h"

#include <optional>
#include <string>
#include <vector>

namespace tvt {

// A viewer window: a place on the screen and a document area.
class FakeOwner final : public FindOwner {
public:
    explicit FakeOwner(std::u16string text = {}, TwipsRect where = {1500, 1500, 9000, 6000})
        : view(std::move(text)), outer(where)
    {
    }

    TwipsRect outerGeometryTwips() const override { return outer; }
    TextView& documentView() override { return view; }
    void returnToDocument() override { ++returns; }

    FakeTextView view;
    TwipsRect outer;
    int returns = 0;
};

// The find dialog's window and controls. Like the real ones, reaching a control loads the window
// and setting a control to a new value runs its handler at once; the log keeps the order of what
// happened.
class FakeFindDialog final : public FindDialogWindow {
public:
    FakeFindDialog() : state(*this, messages) {}

    void show() override
    {
        load();
        visible = true;
        log.push_back("show");
    }
    std::u16string Text1() override
    {
        load();
        return text1;
    }
    void setText1(std::u16string_view text) override
    {
        load();
        log.push_back("set Text1");
        if (text1 == text)
            return;
        text1 = text;
        state.Text1_Change();
    }
    std::int16_t Check1() override
    {
        load();
        return check1;
    }
    void setCheck1(std::int16_t value) override
    {
        load();
        log.push_back("set Check1");
        if (check1 == value)
            return;
        check1 = value;
        state.Check1_Click();
    }
    std::int16_t Check2() override
    {
        load();
        return check2;
    }
    void setCheck2(std::int16_t value) override
    {
        load();
        log.push_back("set Check2");
        if (check2 == value)
            return;
        check2 = value;
        state.Check2_Click();
    }
    void focusText1() override
    {
        load();
        log.push_back("focus Text1");
    }
    void place(const FindDialogPlacement& where) override
    {
        load();
        log.push_back("place");
        placement = where;
    }

    // The window is loaded, as the first control reached or the user's opening it loads it.
    void load()
    {
        if (!loaded) {
            loaded = true;
            log.push_back("load");
        }
    }

    // What a user does in the dialog.
    void type(std::u16string_view text) { setText1(text); }
    void clickCheck1() { setCheck1(check1 == 1 ? 0 : 1); }
    void clickCheck2() { setCheck2(check2 == 1 ? 0 : 1); }
    void pressFind() { state.Command1_Click(); }

    // The dialog is closed: its controls go, the state stays.
    void unload()
    {
        loaded = false;
        visible = false;
        text1.clear();
        check1 = 0;
        check2 = 0;
    }

    FakeMessageBoxService messages;
    FindDialogState state;
    bool loaded = false;
    bool visible = false;
    std::u16string text1;
    std::int16_t check1 = 0;
    std::int16_t check2 = 0;
    std::optional<FindDialogPlacement> placement;
    std::vector<std::string> log;
};

} // namespace tvt
