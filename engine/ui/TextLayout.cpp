#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

struct Item {
    int run = 0;
    std::string_view text;
    float width = 0;
};

// Fills lines word by word. A word is the text between spaces and may span runs ("ab<b>cd</b>"
// wraps as one word); spaces wait until the next word shows whether they stay on the line. A
// hyphen inside a word may end a line too ("Тёмно-" / "оранжевый"), with nothing between.
class LineBreaker {
public:
    LineBreaker(std::span<const LayoutRun> runs, const LayoutSettings& settings,
                TextMeasurer& measurer)
        : runs_(runs), settings_(settings), measurer_(measurer) {
        lines_.emplace_back();
    }

    void AddWordPart(int run, std::string_view text) {
        lastRun_ = run;
        float width = measurer_.Width(runs_[run].face, text);
        word_.push_back(Item{run, text, width});
        wordWidth_ += width;
    }

    void AddSpace(int run, std::string_view text) {
        EndWord();
        lastRun_ = run;
        spaces_.push_back(Item{run, text, measurer_.Width(runs_[run].face, text)});
    }

    // A place after a hyphen where the line may break, with no space to place.
    void AddHyphenBreak() { EndWord(); }

    void AddNewline(int run) {
        EndWord();
        lastRun_ = run;
        BreakLine();
    }

    TextBlock Finish() {
        EndWord();
        CloseLine();
        return Arrange();
    }

private:
    void EndWord() {
        if (word_.empty())
            return;
        float spaceWidth = 0;
        for (const Item& space : spaces_) spaceWidth += space.width;
        if (!line().pieces.empty() && x_ + spaceWidth + wordWidth_ > settings_.maxWidth) {
            BreakLine();
        } else {
            for (const Item& space : spaces_) Place(space);
        }
        spaces_.clear();
        bool fits = x_ + wordWidth_ <= settings_.maxWidth;
        for (const Item& part : word_) {
            if (fits) {
                Place(part);
            } else {
                PlaceSplitting(part);
            }
        }
        word_.clear();
        wordWidth_ = 0;
    }

    // A word wider than a whole line is cut between characters.
    void PlaceSplitting(Item part) {
        const FaceKey& face = runs_[part.run].face;
        while (!part.text.empty()) {
            std::size_t count = measurer_.Fit(face, part.text, settings_.maxWidth - x_);
            std::string_view head = part.text.substr(0, count);
            float width = measurer_.Width(face, head);
            if (x_ > 0 && x_ + width > settings_.maxWidth) {
                BreakLine();
                continue;
            }
            Place(Item{part.run, head, width});
            part.text.remove_prefix(count);
            if (!part.text.empty())
                BreakLine();
        }
    }

    void Place(const Item& item) {
        Touch(item.run);
        PlacedLine& current = line();
        bool isSpace = item.text.find_first_not_of(' ') == std::string_view::npos;
        // Text that follows on in the same run joins the previous piece: one picture per line and
        // run.
        if (!current.pieces.empty()) {
            PlacedPiece& last = current.pieces.back();
            if (last.run == item.run && last.text.data() + last.text.size() == item.text.data()) {
                last.text = std::string_view(last.text.data(), last.text.size() + item.text.size());
                last.width = x_ + item.width - last.x;
                x_ += item.width;
                if (!isSpace)
                    current.width = x_;
                return;
            }
        }
        if (!isSpace || !current.pieces.empty()) {
            current.pieces.push_back(PlacedPiece{item.run, item.text, x_, item.width});
        }
        x_ += item.width;
        if (!isSpace)
            current.width = x_;
    }

    void Touch(int run) {
        FaceMetrics metrics = measurer_.Metrics(runs_[run].face);
        FaceMetrics& line = lineMetrics_;
        line.ascent = std::max(line.ascent, metrics.ascent);
        line.descent = std::max(line.descent, metrics.descent);
        line.lineSkip = std::max(line.lineSkip, metrics.lineSkip);
    }

    void CloseLine() {
        // An empty line still takes the height of the text around it.
        if (lineMetrics_.lineSkip <= 0)
            Touch(lastRun_);
        line().metrics = lineMetrics_;
        // Trailing spaces were merged into the last piece for drawing; they do not count for width.
        for (PlacedPiece& piece : line().pieces) {
            piece.width = std::min(piece.width, std::max(0.0f, line().width - piece.x));
        }
    }

    void BreakLine() {
        CloseLine();
        lines_.emplace_back();
        lineMetrics_ = {};
        spaces_.clear();
        x_ = 0;
    }

    TextBlock Arrange() {
        TextBlock block;
        float top = 0;
        for (PlacedLine& placed : lines_) {
            const FaceMetrics& m = placed.metrics;
            if (top + m.ascent + m.descent > settings_.maxHeight)
                break;
            placed.baseline = top + m.ascent;
            block.height = top + m.lineSkip;
            top += m.lineSkip * settings_.lineSpacing;
            block.width = std::max(block.width, placed.width);
            block.lines.push_back(std::move(placed));
        }
        for (PlacedLine& placed : block.lines) {
            float shift = (block.width - placed.width) * settings_.alignX;
            for (PlacedPiece& piece : placed.pieces) piece.x += shift;
        }
        return block;
    }

    PlacedLine& line() { return lines_.back(); }

    std::span<const LayoutRun> runs_;
    const LayoutSettings& settings_;
    TextMeasurer& measurer_;
    std::vector<PlacedLine> lines_;
    FaceMetrics lineMetrics_;
    std::vector<Item> spaces_;
    std::vector<Item> word_;
    float wordWidth_ = 0;
    float x_ = 0;
    int lastRun_ = 0;
};

}  // namespace

TextBlock LayoutText(std::span<const LayoutRun> runs, const LayoutSettings& settings,
                     TextMeasurer& measurer) {
    if (runs.empty())
        return {};
    LineBreaker breaker(runs, settings, measurer);
    for (int run = 0; run < static_cast<int>(runs.size()); ++run) {
        std::string_view text = runs[run].text;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                breaker.AddNewline(run);
                ++i;
                continue;
            }
            bool space = text[i] == ' ';
            std::size_t end = space ? text.find_first_not_of(' ', i) : text.find_first_of(" \n", i);
            if (end == std::string_view::npos)
                end = text.size();
            if (space) {
                breaker.AddSpace(run, text.substr(i, end - i));
                i = end;
                continue;
            }
            // Up to and with each hyphen that has more of the word after it.
            while (i < end) {
                std::size_t hyphen = text.find('-', i + 1);
                std::size_t part =
                    hyphen != std::string_view::npos && hyphen + 1 < end ? hyphen + 1 : end;
                breaker.AddWordPart(run, text.substr(i, part - i));
                i = part;
                if (i < end)
                    breaker.AddHyphenBreak();
            }
        }
    }
    return breaker.Finish();
}

}  // namespace engine::ui
