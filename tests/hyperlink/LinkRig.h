#pragma once

#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkHost.h"
#include "hyperlink/TextLineBreaker.h"
#include "hyperlink/WebLinkSurface.h"
#include "platform/UrlOpener.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tvt {

// Fakes of every part a link works over, writing what is done to them into one log so that a
// test can see the order of the steps.
struct LinkLog {
    std::vector<std::string> entries;

    void add(std::string entry) { entries.push_back(std::move(entry)); }
    std::size_t count(const std::string& entry) const
    {
        return std::size_t(std::count(entries.begin(), entries.end(), entry));
    }
    void clear() { entries.clear(); }
};

inline std::string narrow(std::u16string_view text)
{
    std::string result;
    for (char16_t c : text)
        result.push_back(c < 0x80 ? char(c) : '?');
    return result;
}

inline std::string hex(ColourValue colour)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", colour);
    return buffer;
}

class FakeWebLink final : public WebLinkSurface {
public:
    explicit FakeWebLink(LinkLog& log) : m_log(log) {}

    ColourValue backColour() const override { return back; }
    void setBackColour(ColourValue colour) override
    {
        back = colour;
        m_log.add("back=" + hex(colour));
    }
    ColourValue foreColour() const override { return fore; }
    void setForeColour(ColourValue colour) override
    {
        fore = colour;
        m_log.add("fore=" + hex(colour));
    }
    bool inputEnabled() const override { return enabled; }
    void setInputEnabled(bool value) override
    {
        enabled = value;
        m_log.add(value ? "enabled=1" : "enabled=0");
    }
    FontSettings fontSettings() const override { return font; }
    void setFontSettings(const FontSettings& value) override
    {
        font = value;
        m_log.add(std::string("font ") + narrow(value.face) + (value.underline ? " u=1" : " u=0"));
    }
    OptionalPicture picture() const override { return pictureValue; }
    void setPicture(const OptionalPicture& value) override
    {
        pictureValue = value;
        m_log.add(value ? "picture" : "picture none");
    }
    std::int16_t borderStyle() const override { return border; }
    void setBorderStyle(std::int16_t value) override
    {
        border = value;
        m_log.add("border=" + std::to_string(value));
    }
    double widthTwips() const override { return width; }
    double heightTwips() const override { return height; }
    void place(double, double, double w, double h) override
    {
        width = w;
        height = h;
        m_log.add("place");
    }
    void clear() override
    {
        lines.clear();
        m_log.add("clear");
    }
    void printLine(std::u16string_view text) override
    {
        lines.emplace_back(text);
        m_log.add("print:" + narrow(text));
    }
    void repaintFromImage() override { m_log.add("refresh"); }
    bool holdsCapture() const override { return held; }
    void takeCapture() override
    {
        held = true;
        m_log.add("capture");
    }
    void releaseCapture() override
    {
        held = false;
        m_log.add("release");
    }

    // What a creation leaves in the surface.
    ColourValue back = HyperLink::kCreationBackColour;
    ColourValue fore = HyperLink::kCreationForeColour;
    bool enabled = true;
    FontSettings font = HyperLink::creationFont();
    OptionalPicture pictureValue;
    std::int16_t border = 0;
    double width = 2295;
    double height = 375;
    std::vector<std::u16string> lines; // drawn since the last clear
    bool held = false;                 // the pointer capture

private:
    LinkLog& m_log;
};

// A box whose every character is 100 twips wide. It breaks at the text's line breaks and after
// the last space that fits, or inside a word wider than the box, like a text box does.
class FakeLineBreaker final : public TextLineBreaker {
public:
    explicit FakeLineBreaker(LinkLog& log) : m_log(log) {}

    void setText(const std::u16string& value) override { m_text = value; }
    std::u16string text() const override { return m_text; }
    void setFontSettings(const FontSettings& value) override
    {
        font = value;
        m_log.add(std::string("hidden font ") + (value.underline ? "u=1" : "u=0"));
    }
    void place(double, double, double w, double) override { width = w; }

    std::int32_t lineCount() const override { return std::int32_t(lines().size()); }
    std::int32_t lineIndex(std::int32_t line) const override
    {
        const auto all = lines();
        return line >= 0 && std::size_t(line) < all.size() ? all[std::size_t(line)].first : -1;
    }
    std::int32_t lineLength(std::int32_t index) const override
    {
        std::int32_t length = 0;
        for (const auto& [start, size] : lines())
            if (start <= index)
                length = size;
        return length;
    }

    FontSettings font = HyperLink::creationFont();
    double width = 2295;

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> lines() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> result;
        const auto perLine = std::max<std::int32_t>(1, std::int32_t(width / 100));
        std::size_t start = 0;
        while (true) {
            std::size_t end = m_text.find(u'\n', start);
            const bool last = end == std::u16string::npos;
            if (last)
                end = m_text.size();
            std::size_t paragraphEnd = end > start && m_text[end - 1] == u'\r' ? end - 1 : end;
            std::size_t pos = start;
            do {
                std::size_t lineEnd = paragraphEnd;
                if (paragraphEnd - pos > std::size_t(perLine)) {
                    const std::size_t space = m_text.rfind(u' ', pos + std::size_t(perLine));
                    lineEnd = space != std::u16string::npos && space >= pos
                                  ? space + 1
                                  : pos + std::size_t(perLine);
                }
                result.emplace_back(std::int32_t(pos), std::int32_t(lineEnd - pos));
                pos = lineEnd;
            } while (pos < paragraphEnd);
            if (last)
                break;
            start = end + 1;
        }
        return result;
    }

    std::u16string m_text;
    LinkLog& m_log;
};

class FakeLinkHost final : public HyperLinkHost {
public:
    explicit FakeLinkHost(LinkLog& log) : m_log(log) {}

    FontSettings ambientFont() const override { return ambient; }
    void propertyChanged(std::u16string_view name) override { m_log.add("notify:" + narrow(name)); }
    void raiseClick() override { m_log.add("event:Click"); }
    void raiseMouseDown(MouseEventArgs& args) override
    {
        m_log.add("event:MouseDown " + describe(args));
    }
    void raiseMouseMove(MouseEventArgs& args) override
    {
        m_log.add("event:MouseMove " + describe(args));
    }
    void raiseMouseUp(MouseEventArgs& args) override
    {
        m_log.add("event:MouseUp " + describe(args));
    }
    void showInformation(std::u16string_view text, std::u16string_view title) override
    {
        m_log.add("about:" + narrow(title) + "|" + narrow(text));
    }

    FontSettings ambient{u"Ambient Sans", 9, 400, false, false, false, 0};

private:
    static std::string describe(const MouseEventArgs& args)
    {
        return std::to_string(args.Button) + "," + std::to_string(args.Shift) + "," +
               std::to_string(int(args.X)) + "," + std::to_string(int(args.Y));
    }
    LinkLog& m_log;
};

class LoggingUrlOpener final : public UrlOpener {
public:
    explicit LoggingUrlOpener(LinkLog& log) : m_log(log) {}
    void open(std::u16string_view address) override
    {
        opened.emplace_back(address);
        m_log.add("open:" + narrow(address));
    }

    std::vector<std::u16string> opened;

private:
    LinkLog& m_log;
};

// A link over fakes of all its parts.
struct LinkRig {
    LinkLog log;
    FakeWebLink webLink{log};
    FakeLineBreaker txtHidden{log};
    FakeLinkHost host{log};
    LoggingUrlOpener urls{log};
    HyperLink link{HyperLink::Parts{webLink, txtHidden, host, urls}};

    // A new instance, sized as a host does it, with the log emptied.
    void createNew()
    {
        link.InitProperties();
        link.Resize(0, 0, 2295, 375);
        log.clear();
    }
    std::size_t redraws() const { return log.count("clear"); }
    std::size_t events(const std::string& prefix) const
    {
        return std::size_t(
            std::count_if(log.entries.begin(), log.entries.end(),
                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

} // namespace tvt
