// Where the universe reader's lines come from: the lines a window over the file hands
// out, however they fall against its buffer and the refills of it, the lines it
// refuses, and the one pass the reader makes over a whole file to index it. Every
// case is read from the bytes in memory and from a file on disk.
#include "editor/xml/line_source.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace zv {
namespace {

// A line as a reader meets it: its line number in the file and its cleaned text.
using LsLine = std::pair<int, std::string>;

// A refill the walk met: the offset the window reported, and the line the walk's
// cursor stood on (an index into LsWalk::Lines).
struct LsRefill {
    int64_t Reported;
    int CursorLine;
};

struct LsWalk {
    std::vector<LsLine> Lines;
    LineFailure Failure = LineFailure::None;
    int FailureLine = 0;
    std::string FailureText;
    std::vector<LsRefill> Refills;
};

// A window that never stops handing out lines, or loops inside a refill, would only be
// stopped by the test runner's timeout minutes later; this ends the program at once,
// naming what did not end.
class LsDeadline {
public:
    explicit LsDeadline(std::string what, std::chrono::seconds limit = std::chrono::seconds(30))
        : what_(std::move(what)), thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "Did not end within %lld s: %s\n", static_cast<long long>(limit.count()),
                               what_.c_str());
                  std::abort();
              }
          })
    {
    }
    ~LsDeadline()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    LsDeadline(const LsDeadline&) = delete;
    LsDeadline& operator=(const LsDeadline&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// Opens the same bytes both ways a reader can: from memory, and from a file on disk.
class LsSources {
public:
    explicit LsSources(const std::string& bytes)
    {
        memory_.Assign(bytes);
        EXPECT_TRUE(dir_.isValid());
        const QString path = dir_.filePath("lines.xml");
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        opened_ = file_.Open(path, int64_t{1} << 20).Ok();
    }
    bool Opened() const { return opened_ && file_.Size() == memory_.Size(); }
    // Calls each with both sources and a name for the messages.
    void Each(const std::function<void(const ByteSource&, const char*)>& each) const
    {
        each(memory_, "bytes");
        each(file_, "file");
    }

private:
    QTemporaryDir dir_;
    ByteSource memory_, file_;
    bool opened_ = false;
};

// Every line from the file's start, the cursor following the walk `held` lines
// behind the line asked for, so that the lines behind it are let go as a sector's
// walk lets them go (it looks a line or two ahead of its cursor).
LsWalk WalkAll(const ByteSource& source, size_t windowBytes, int held)
{
    LsWalk out;
    LineWindow w(source, windowBytes);
    w.Seek(0);
    int cursor = 0;
    w.Follow(&cursor);
    w.OnRefill = [&](int64_t at) { out.Refills.push_back({at, cursor}); };
    // A file has no more cleaned lines than bytes; a window handing out more never ends.
    const int most = static_cast<int>(source.Size()) + 1;
    int y = 0;
    for (;; ++y) {
        cursor = std::max(0, y - held);
        if (!w.Exists(y))
            break;
        if (y >= most) {
            ADD_FAILURE() << "more lines than bytes: the window does not stop";
            break;
        }
        out.Lines.emplace_back(source.LineAt(w.RawOffsetOf(y)), std::string(w.L(y)));
    }
    w.OnRefill = nullptr;
    w.Follow(nullptr);
    EXPECT_TRUE(w.L(y).empty()); // past the last line
    out.Failure = w.Failure();
    if (out.Failure == LineFailure::LongLine)
        out.FailureLine = source.LineAt(w.FailureOffset());
    out.FailureText = w.FailureText();
    return out;
}

// Numbered lines "<k>:" padded with x to len(k) bytes, each ended by sep.
std::string NumberedLines(int count, const std::function<size_t(int)>& len, const std::string& sep,
                          std::vector<LsLine>* lines)
{
    std::string text;
    for (int k = 1; k <= count; ++k) {
        std::string line = std::to_string(k) + ":";
        line.resize(std::max(line.size(), len(k)), 'x');
        text += line + sep;
        lines->emplace_back(k, line);
    }
    return text;
}

// Where each line of text starts (element k - 1 for line k), its ends counted at each
// LF or CR, a CR LF pair once.
std::vector<int64_t> LsLineStarts(const std::string& text)
{
    std::vector<int64_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\n' || text[i] == '\r')
            starts.push_back(static_cast<int64_t>(i + 1));
    }
    return starts;
}

TEST(LineWindow, HandsOutTheLinesOfTheFileWhereverTheBufferCutsThem)
{
    struct Case {
        std::string name;
        std::string text;
        size_t window;
        std::vector<LsLine> lines;
        LineFailure failure = LineFailure::None;
        int failureLine = 0;
        std::string failureText = {};
        int held = 0; // lines the walk holds behind the one it asks for
    };
    std::vector<Case> cases = {
        {"empty file", "", 256, {}},
        {"only blanks, line ends and an empty comment", " \n\r\n\t\n<!---->\n  ", 256, {}},
        {"last line without an end", "a\n  bc", 256, {{1, "a"}, {2, "bc"}}},
        {"last line ended", "a\nbc\n", 256, {{1, "a"}, {2, "bc"}}},
        {"CR LF is one end, a lone CR one, LF CR two", "a\r\nb\rc\n\rd\r\n\r\ne", 256,
         {{1, "a"}, {2, "b"}, {3, "c"}, {5, "d"}, {7, "e"}}},
        {"the file ends on a CR", "a\r", 256, {{1, "a"}}},
        {"blanks trimmed, a comment cut", "\t <o t=\"3\"/> \n a<!-- b -->c \n<!-- open\n", 256,
         {{1, "<o t=\"3\"/>"}, {2, "ac"}}},
    };
    {
        // Lines of every length up to most of the buffer, so that each falls across
        // the refills of it (a few dozen bytes each) and across its end.
        Case c{"lines across the buffer's refills and its end", "", 256, {}};
        c.text = NumberedLines(300, [](int k) { return static_cast<size_t>(k * 37 % 240); }, "\n", &c.lines);
        cases.push_back(c);
        Case crlf{"the same with CR LF, the pair split by a refill", "", 256, {}};
        crlf.text = NumberedLines(300, [](int k) { return static_cast<size_t>(k * 37 % 240); }, "\r\n", &crlf.lines);
        cases.push_back(crlf);
        Case cr{"the same with lone CRs", "", 256, {}};
        cr.text = NumberedLines(300, [](int k) { return static_cast<size_t>(k * 37 % 240); }, "\r", &cr.lines);
        cases.push_back(cr);
    }
    {
        // Indented lines: a cleaned line starts after its line of the file, so what
        // the buffer keeps at a refill and what the window tells of where lines stand
        // must be the line of the file, not the cleaned text.
        for (const std::string sep : {"\n", "\r\n", "\r"}) {
            Case c{"indented lines ended by " + std::string(sep == "\n" ? "LF" : sep == "\r" ? "CR" : "CR LF"), "", 256, {}};
            std::vector<LsLine> plain;
            const std::string bare =
                NumberedLines(200, [](int k) { return static_cast<size_t>(k * 29 % 50); }, "\n", &plain);
            for (const LsLine& l : plain) {
                c.text += std::string(static_cast<size_t>(l.first % 7), '\t') + std::string(static_cast<size_t>(l.first % 3), ' ') + l.second
                          + std::string(static_cast<size_t>(l.first % 2), ' ') + sep;
                c.lines.push_back(l);
            }
            cases.push_back(c);
            Case held = c;
            held.name += ", two lines held";
            held.held = 2;
            cases.push_back(held);
        }
    }
    {
        // The longest line the buffer takes with its end: 255 bytes and LF in 256.
        Case c{"a line as long as the buffer holds, after lines let go", "", 256, {}};
        c.text = NumberedLines(40, [](int) { return size_t{20}; }, "\n", &c.lines);
        c.text += std::string(255, 'y') + "\n" + "z\n";
        c.lines.emplace_back(41, std::string(255, 'y'));
        c.lines.emplace_back(42, "z");
        cases.push_back(c);
    }
    {
        // One byte more does not fit: the lines before it come out, then the walk
        // stops on it, naming its line and its start.
        Case c{"a line longer than the buffer", "", 256, {}};
        c.text = NumberedLines(12, [](int) { return size_t{30}; }, "\n", &c.lines);
        const std::string longLine = "<o n=\"" + std::string(250, '7') + "\"/>";
        c.text += longLine + "\nz\n";
        c.failure = LineFailure::LongLine;
        c.failureLine = 13;
        c.failureText = longLine.substr(0, 80);
        cases.push_back(c);
        Case held = c;
        held.name = "a line longer than the buffer, met with the line before it held";
        held.held = 1;
        cases.push_back(held);
        // The same line through the default buffer is a line like any other.
        Case roomy = c;
        roomy.name = "the same through a roomy buffer";
        roomy.window = size_t{1} << 20;
        roomy.lines.emplace_back(13, longLine);
        roomy.lines.emplace_back(14, "z");
        roomy.failure = LineFailure::None;
        roomy.failureLine = 0;
        roomy.failureText.clear();
        cases.push_back(roomy);
    }
    {
        // A last line without an end is whole when the buffer holds it with a byte to
        // spare; one that fills the buffer cannot be told from a longer one, and is
        // refused rather than read in part.
        cases.push_back({"a last line without an end, one byte short of the buffer", "a\n" + std::string(255, 'q'), 256,
                         {{1, "a"}, {2, std::string(255, 'q')}}});
        Case c{"a last line without an end filling the buffer", "a\n" + std::string(256, 'q'), 256, {{1, "a"}}};
        c.failure = LineFailure::LongLine;
        c.failureLine = 2;
        c.failureText = std::string(80, 'q');
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        const LsSources sources(c.text);
        ASSERT_TRUE(sources.Opened()) << c.name;
        sources.Each([&](const ByteSource& source, const char* from) {
            const LsDeadline deadline(c.name + " (" + from + ")");
            const LsWalk got = WalkAll(source, c.window, c.held);
            EXPECT_EQ(got.Lines, c.lines) << c.name << " (" << from << ")";
            EXPECT_EQ(got.Failure, c.failure) << c.name << " (" << from << ")";
            EXPECT_EQ(got.FailureLine, c.failureLine) << c.name << " (" << from << ")";
            EXPECT_EQ(got.FailureText, c.failureText) << c.name << " (" << from << ")";
            // A refill reports where the line the walk's cursor stands on starts in the
            // file (or, when that line is not split yet, how far the lines before it
            // were: a CR LF pair may have been cut after its CR), not the end of what
            // the buffer read, which runs ahead of the walk.
            const std::vector<int64_t> starts = LsLineStarts(c.text);
            if (c.text.size() > 2 * c.window) {
                EXPECT_FALSE(got.Refills.empty()) << c.name << " (" << from << ")";
            }
            int64_t last = 0;
            for (const LsRefill& r : got.Refills) {
                if (r.CursorLine < static_cast<int>(c.lines.size())) {
                    const int line = c.lines[static_cast<size_t>(r.CursorLine)].first;
                    EXPECT_LE(r.Reported, starts[static_cast<size_t>(line - 1)])
                        << c.name << " (" << from << "), cursor on line " << line;
                    if (line > 1) {
                        EXPECT_GT(r.Reported, starts[static_cast<size_t>(line - 2)])
                            << c.name << " (" << from << "), cursor on line " << line;
                    }
                } else {
                    EXPECT_LE(r.Reported, source.Size()) << c.name << " (" << from << ")";
                }
                EXPECT_GE(r.Reported, last) << c.name << " (" << from << ")";
                last = r.Reported;
            }
        });
    }
}

// A sector's lines end before the next line holding a sector's type, and seeking to
// a sector already read takes up its lines where they are.
TEST(LineWindow, ASectorsLinesEndAtTheNextSector)
{
    const std::string first = "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\">\n<o t=\"2\"/>\n</o>\n";
    const std::string second = "<o id=\"1\" t=\"1\" x=\"1\" y=\"0\">\n<o t=\"3\"/>\n</o>\n";
    const std::string text = "<?xml version=\"1.0\"?>\n" + first + second + "</universe>\n";
    for (size_t window : {size_t{256}, size_t{1} << 20}) {
        const LsSources sources(text);
        ASSERT_TRUE(sources.Opened());
        sources.Each([&](const ByteSource& source, const char* from) {
            LineWindow w(source, window);
            const auto at = static_cast<int64_t>(text.find(first));
            w.Seek(at);
            EXPECT_EQ(w.L(0), "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\">") << from << " " << window;
            EXPECT_TRUE(w.BeforeLimit(2)) << from << " " << window;
            EXPECT_FALSE(w.BeforeLimit(3)) << from << " " << window;
            EXPECT_TRUE(w.Exists(3)) << from << " " << window;
            EXPECT_EQ(w.RawOffsetOf(0), at) << from << " " << window;

            const auto next = static_cast<int64_t>(text.find(second));
            w.Seek(next);
            EXPECT_EQ(w.L(0), "<o id=\"1\" t=\"1\" x=\"1\" y=\"0\">") << from << " " << window;
            EXPECT_EQ(w.RawOffsetOf(0), next) << from << " " << window;
            EXPECT_TRUE(w.BeforeLimit(3)) << from << " " << window; // no sector after it
            EXPECT_EQ(w.L(3), "</universe>") << from << " " << window;
            EXPECT_FALSE(w.Exists(4)) << from << " " << window;
            EXPECT_TRUE(w.AtLast(3)) << from << " " << window;
            EXPECT_FALSE(w.AtLast(2)) << from << " " << window;
        });
    }
}

// The pass over a whole file hands it out whole, in order, in runs of whole lines
// (the last run ends at the file's end); a buffer full without a line end stops it.
TEST(LineWindow, PassHandsOutTheWholeFileInRunsOfWholeLines)
{
    struct Case {
        const char* name;
        std::string text;
        size_t window;
        bool ok;
        int runs; // how many runs of bytes, when read
    };
    std::vector<LsLine> unused;
    const std::string many = NumberedLines(200, [](int k) { return static_cast<size_t>(k * 13 % 90); }, "\n", &unused);
    const Case cases[] = {
        {"empty file", "", 256, true, 1},
        {"one line without an end", "abc", 256, true, 1},
        {"within one buffer", many, size_t{1} << 20, true, 1},
        {"through a small buffer", many, 256, true, -1},
        {"through a small buffer, no end at the end", many + "tail", 256, true, -1},
        {"a line longer than the buffer", many + std::string(400, 'q') + "\n", 256, false, 0},
    };
    for (const Case& c : cases) {
        const LsSources sources(c.text);
        ASSERT_TRUE(sources.Opened()) << c.name;
        sources.Each([&](const ByteSource& source, const char* from) {
            LineWindow w(source, c.window);
            std::string whole;
            int runs = 0;
            bool cut = false; // a run ended inside a line
            const bool ok = w.PassBlocks([&](char* data, size_t n, int64_t at) {
                EXPECT_EQ(at, static_cast<int64_t>(whole.size())) << c.name << " (" << from << ")";
                cut = cut || (n > 0 && data[n - 1] != '\n' && at + static_cast<int64_t>(n) < source.Size());
                whole.append(data, n);
                ++runs;
            });
            EXPECT_EQ(ok, c.ok) << c.name << " (" << from << ")";
            EXPECT_FALSE(cut) << c.name << " (" << from << ")";
            if (c.ok) {
                EXPECT_EQ(whole, c.text) << c.name << " (" << from << ")";
                if (c.runs > 0)
                    EXPECT_EQ(runs, c.runs) << c.name << " (" << from << ")";
                else
                    EXPECT_GT(runs, static_cast<int>(c.text.size() / 256)) << c.name << " (" << from << ")";
                EXPECT_EQ(w.Failure(), LineFailure::None) << c.name << " (" << from << ")";
                // The window still hands out the lines after the pass.
                w.Seek(0);
                EXPECT_EQ(w.Exists(0), !c.text.empty()) << c.name << " (" << from << ")";
            } else {
                EXPECT_EQ(w.Failure(), LineFailure::LongLine) << c.name << " (" << from << ")";
                EXPECT_EQ(whole, many) << c.name << " (" << from << ")"; // the lines before it were handed out
            }
        });
    }
}

// Where a sector's lines end: at the first sector line after its own, whether the
// window begins afresh at the sector or finds it among the lines a sector read before
// it left there. The sector lines have no id, so nothing else ends a sector's walk;
// one of them is bare, directly followed by the next.
TEST(LineWindow, ASectorEndsAtTheFirstSectorLineAfterItInEveryOrder)
{
    auto sectorLine = [](int x) { return "<o t=\"1\" x=\"" + std::to_string(x) + "\" y=\"0\" r=\"1\">\n"; };
    const std::string sun = "<o t=\"3\" s=\"1\"/>\n";
    struct Sector {
        std::string text;
        int limit; // lines up to the next sector's line; -1: none follows
    };
    const std::vector<Sector> sectors = {
        {sectorLine(0) + sun + "</o>\n", 3},
        {sectorLine(1), 1}, // bare, the next sector's line right after it
        {sectorLine(2) + sun + sun + "</o>\n", 4},
        {sectorLine(3) + "<o t=\"2\" s=\"1\"/>\n" + sun + sun + sun + "</o>\n", 6},
        {sectorLine(4) + sun + "</o>\n", -1},
    };
    std::string text = "<?xml version=\"1.0\"?>\n<universe xmlns=\"KOSMODAT.xsd\">\n";
    std::vector<int64_t> at;
    for (const Sector& sec : sectors) {
        at.push_back(static_cast<int64_t>(text.size()));
        text += sec.text;
    }
    text += "</universe>\n";
    const int lastLines = 4; // the last sector's lines and the root's end

    // The first line at which the sector's lines end, walking it as a sector's walk
    // does (holding two lines behind the one asked for); -1 when it runs to the end.
    auto limitOf = [&](LineWindow& w, int64_t sectorAt) {
        w.Seek(sectorAt);
        int cursor = 0;
        w.Follow(&cursor);
        int y = 0;
        for (; w.Exists(y) && w.BeforeLimit(y) && y < 100; ++y)
            cursor = std::max(0, y - 2);
        const bool end = !w.Exists(y);
        w.Follow(nullptr);
        EXPECT_LT(y, 100) << "the walk does not stop";
        return end ? -1 : y;
    };
    struct Order {
        const char* name;
        std::vector<size_t> sectors;
    };
    const Order orders[] = {
        {"in the file's order", {0, 1, 2, 3, 4}},
        {"backwards", {4, 3, 2, 1, 0}},
        {"the bare one after the one before it, twice", {0, 1, 1, 2, 0, 1, 3}},
        {"skipping about", {2, 0, 3, 1, 4, 1}},
    };
    const LsSources sources(text);
    ASSERT_TRUE(sources.Opened());
    for (size_t window : {size_t{256}, size_t{300}, size_t{1024}, size_t{1} << 20}) {
        sources.Each([&](const ByteSource& source, const char* from) {
            const LsDeadline deadline(std::string("sector limits (") + from + ")");
            for (size_t k = 0; k < sectors.size(); ++k) {
                LineWindow fresh(source, window);
                EXPECT_EQ(limitOf(fresh, at[k]), sectors[k].limit)
                    << "sector " << k << " alone, window " << window << " (" << from << ")";
            }
            for (const Order& order : orders) {
                LineWindow w(source, window);
                for (size_t k : order.sectors)
                    EXPECT_EQ(limitOf(w, at[k]), sectors[k].limit)
                        << "sector " << k << " " << order.name << ", window " << window << " (" << from << ")";
            }
            // The last sector runs to the file's end.
            LineWindow w(source, window);
            w.Seek(at.back());
            EXPECT_TRUE(w.Exists(lastLines - 1)) << window << " (" << from << ")";
            EXPECT_FALSE(w.Exists(lastLines)) << window << " (" << from << ")";
        });
    }
}

// The line of the file at an offset counts a line end that the reads of the count
// cut: a lone CR as the last byte of one read, a CR LF pair split between two. Every
// line start around those places, in a file of lines ended by CR alone, by CR LF, by
// LF, and of blank lines.
TEST(ByteSourceLineAt, CountsLineEndsAcrossItsReads)
{
    constexpr size_t Read = 65536; // the bytes the count reads at once
    struct Case {
        const char* name;
        std::string text;
    };
    // Lines, then a line end (end) whose first byte stands at edge.
    auto upTo = [](size_t edge, const std::string& sep, const std::string& end) {
        std::string t;
        while (t.size() + 40 < edge)
            t += "<o t=\"2\" s=\"" + std::to_string(t.size() % 97) + "\"/>" + sep;
        t += std::string(edge - t.size(), 'q');
        return t + end;
    };
    const Case cases[] = {
        {"a lone CR as the read's last byte", upTo(Read - 1, "\r", "\rnext\rmore\r")},
        {"a CR LF pair split by the read", upTo(Read - 1, "\r\n", "\r\nnext\r\nmore\r\n")},
        {"an LF as the read's last byte", upTo(Read - 1, "\n", "\nnext\nmore\n")},
        {"a lone CR as the read's first byte", upTo(Read, "\r", "\rnext\rmore\r")},
        {"a lone CR as the second read's last byte", upTo(2 * Read - 1, "\r", "\rnext\r")},
        {"lone CRs only", std::string(Read + 10, '\r') + "end"},
        {"CR LF pairs only, every pair split by the read", std::string(1, 'a') + [] {
             std::string t;
             while (t.size() < Read + 10)
                 t += "\r\n";
             return t;
         }() + "end"},
    };
    auto nearEdge = [&](int64_t at) {
        for (auto edge = static_cast<int64_t>(Read); edge <= at + 100; edge += static_cast<int64_t>(Read))
            if (at >= edge - 100)
                return true;
        return false;
    };
    for (const Case& c : cases) {
        const LsSources sources(c.text);
        ASSERT_TRUE(sources.Opened()) << c.name;
        const std::vector<int64_t> starts = LsLineStarts(c.text);
        sources.Each([&](const ByteSource& source, const char* from) {
            int checked = 0;
            for (size_t k = 0; k < starts.size(); ++k) {
                const int64_t at = starts[k];
                if (!nearEdge(at))
                    continue;
                EXPECT_EQ(source.LineAt(at), static_cast<int>(k + 1)) << c.name << " (" << from << ") at " << at;
                ++checked;
            }
            EXPECT_GT(checked, 2) << c.name;
            EXPECT_EQ(source.LineAt(source.Size()), static_cast<int>(starts.size())) << c.name << " (" << from << ")";
        });
    }
}

// A file of exactly the size allowed opens; one byte more is refused unread, whatever
// the size (files with no data on the disk, so that large sizes cost nothing).
TEST(ByteSourceOpen, TakesAFileOfExactlyTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("sized.xml").toStdString();
    struct Case {
        int64_t size, limit;
        bool ok;
    };
    const Case cases[] = {
        {0, 0, true},
        {1, 0, false},
        {1000, 1000, true},
        {1001, 1000, false},
        {999, 1000, true},
        {int64_t{1} << 30, int64_t{1} << 30, true},
        {(int64_t{1} << 30) + 1, int64_t{1} << 30, false},
    };
    for (const Case& c : cases) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, c.size), 0);
        ::close(fd);
        ByteSource source;
        const UserFileResult r = source.Open(QString::fromStdString(path), c.limit);
        EXPECT_EQ(r.Ok(), c.ok) << c.size << " bytes, limit " << c.limit;
        EXPECT_EQ(r.Error, c.ok ? UserFileError::None : UserFileError::TooLarge) << c.size << " bytes, limit " << c.limit;
        if (c.ok) {
            EXPECT_EQ(source.Size(), c.size);
        }
    }
}

} // namespace
} // namespace zv
