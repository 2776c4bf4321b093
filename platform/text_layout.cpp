#include "platform/text_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace korvane {

namespace {

// Removes the ampersands of a label caption: "&x" underlines x, "&&" is one ampersand.
QString StripPrefix(const QString& text, int& underlined) {
    underlined = -1;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&')
                underlined = static_cast<int>(plain.size());
        } else if (text[i] == u'&') {
            continue;
        }
        plain += text[i];
    }
    return plain;
}

QStringList Paragraphs(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

int LineWidth(const QFontMetricsF& metrics, const QString& text) {
    return static_cast<int>(std::lround(metrics.horizontalAdvance(text)));
}

// Start and end of each line of a paragraph broken at spaces. A word wider than the
// box keeps a line of its own and is clipped; the spaces at a break are dropped.
std::vector<std::pair<int, int>> BreakAtSpaces(const QFontMetricsF& metrics, const QString& text,
                                               int width) {
    std::vector<std::pair<int, int>> lines;
    const int n = static_cast<int>(text.size());
    const auto space = [&](int i) { return text[i] == u' '; };
    int start = 0;
    do {
        int end = -1;
        int pos = start;
        while (true) {
            int wordEnd = pos;
            while (wordEnd < n && !space(wordEnd))
                ++wordEnd;
            const bool fits = LineWidth(metrics, text.mid(start, wordEnd - start)) <= width;
            if (fits || end < 0)
                end = wordEnd;
            if (!fits || wordEnd >= n)
                break;
            pos = wordEnd;
            while (pos < n && space(pos))
                ++pos;
            if (pos >= n)
                break;
        }
        lines.emplace_back(start, end);
        start = end;
        while (start < n && space(start))
            ++start;
    } while (start < n);
    return lines;
}

} // namespace

QFont QtFont(const MetaFont& font) {
    QFont qt(font.Face);
    qt.setPixelSize(std::max(1, font.Height));
    qt.setBold(font.Bold);
    qt.setItalic(font.Italic);
    qt.setUnderline(font.Underline);
    qt.setKerning(false);
    qt.setHintingPreference(QFont::PreferNoHinting);
    return qt;
}

QSize MeasureLine(const MetaFont& font, const QString& text) {
    const QFontMetricsF metrics(QtFont(font));
    return {LineWidth(metrics, text),
            static_cast<int>(std::lround(metrics.ascent() + metrics.descent()))};
}

std::vector<MetaTextLine> LayoutTextBox(const MetaFont& font, const MetaRect& box,
                                        const QString& text, unsigned flags) {
    const QFontMetricsF metrics(QtFont(font));
    const int lineHeight = static_cast<int>(std::lround(metrics.ascent() + metrics.descent()));
    std::vector<MetaTextLine> lines;
    int y = box.Top;
    for (const QString& paragraph : Paragraphs(text)) {
        int underlined = -1;
        const QString plain = StripPrefix(paragraph, underlined);
        std::vector<std::pair<int, int>> ranges;
        if (flags & TextFlags::WordBreak)
            ranges = BreakAtSpaces(metrics, plain, box.Width());
        else
            ranges.emplace_back(0, static_cast<int>(plain.size()));
        for (const auto& [start, end] : ranges) {
            MetaTextLine line;
            line.Text = plain.mid(start, end - start);
            if (underlined >= start && underlined < end)
                line.Underlined = underlined - start;
            const int width = LineWidth(metrics, line.Text);
            int x = box.Left;
            if (flags & TextFlags::Right)
                x = box.Right - width;
            else if (flags & TextFlags::Center)
                x = box.Left + (box.Width() - width) / 2;
            line.TopLeft = QPoint(x, y);
            lines.push_back(std::move(line));
            y += lineHeight;
        }
    }
    return lines;
}

std::vector<double> CharacterAdvances(const MetaFont& font, const QString& text) {
    const QFontMetricsF metrics(QtFont(font));
    std::vector<double> advances(static_cast<std::size_t>(text.size()), 0.0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            advances[static_cast<std::size_t>(i)] = metrics.horizontalAdvance(text.mid(i, 2));
            ++i;
        } else {
            advances[static_cast<std::size_t>(i)] = metrics.horizontalAdvance(text[i]);
        }
    }
    return advances;
}

} // namespace korvane
