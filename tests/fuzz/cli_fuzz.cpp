// korvane-cli's command line: argument vectors made of its own words and of raw text go
// through the same entry point as the program's main. The exit status is 0 or 2; with 2
// there is exactly one line on standard error and nothing on standard output; with 0
// nothing on standard error. No run leaves a partial or temporary file behind: a picture
// written is whole (an EMF passes our record walker, a bitmap loads), and a file that a
// failed run aimed at is left exactly as it was.
#include "emf_walker.h"
#include "fuzz_input.h"

#include "cli/cli.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using korvane::fuzz::Fail;
using korvane::fuzz::FuzzInput;

namespace {

std::string Sandbox;

// The searches of the best layer run to this budget, so that an input asking for the
// best layer costs milliseconds and not the default two seconds.
constexpr double MostSeconds = 0.01;
// Pictures above this height still run, at this height: a 10,000 pixel bitmap takes
// seconds to draw and tells nothing a 400 pixel one does not.
constexpr long MostHeight = 400;

const char* const Words[] = {
    "patterns", "picture", "best", "help", "--help", "", "bogus", "--pallet-length",
    "--pallet-width", "--max-height", "--max-weight", "--unit-length", "--unit-width",
    "--unit-height", "--unit-weight", "--types", "--sort", "--format", "--time-limit", "--pattern",
    "--height", "--output", "--", "-", "--pallet-length=", "--types=", "48", "40", "50", "2500",
    "12.5", "10", "20", "0", "-1", "1", "2", "3", "7", "200", "1e3", "1e308", "1e5000", "-0", "nan",
    "inf", "0.001", "1,5", "0x10", " 5", "5 ", "4294967297", "unitblock", "multiblock", "pinwheel",
    "irregular", "best", "unitblock,best", "pinwheel,irregular,multiblock", ",", "unitblock,",
    "area", "area:desc", "units:asc", "type:up", "cube", "table", "csv", "json", "svg", "out.emf",
    "out.png", "out.svg", "out.jpg", "out.bmp", "out.wmf", "out.txt", "out.EMF", "missing/out.png",
    "dir.png", "dir.png/out.png", "keep.png", ".png", "out.jpeg", "10000", "10001", "400", "1.5",
    // The report command, added last so the seeds' words keep
    // their places.
    "report", "--printer", "--copies", "--date", "out.pdf", "2026-01-02", "report.wmf"};
constexpr std::size_t WordCount = sizeof Words / sizeof *Words;

const QByteArray KeptBytes = "the earlier file, which a failed run must leave whole";

QString InSandbox(const QString& name) {
    return QString::fromStdString(Sandbox) + QLatin1Char('/') + name;
}

void ResetSandbox() {
    QDir dir(QString::fromStdString(Sandbox));
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (name == u"dir.png")
            continue;
        if (!QFile::remove(dir.filePath(name)))
            QDir(dir.filePath(name)).removeRecursively();
    }
    QFile keep(InSandbox(QStringLiteral("keep.png")));
    if (!keep.open(QIODevice::WriteOnly) || keep.write(KeptBytes) != KeptBytes.size())
        Fail("cannot lay out the sandbox");
}

// Names the run may leave: the fixtures, and on success the file it was asked to write.
QStringList Entries() {
    QStringList names = QDir(QString::fromStdString(Sandbox))
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(QStringLiteral("dir.png"));
    names.removeAll(QStringLiteral("keep.png"));
    return names;
}

double Number(const std::string& text, bool& ok) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    ok = !text.empty() && end == text.c_str() + text.size();
    return v;
}

// Keeps the searches and pictures short (see MostSeconds and MostHeight) and sends every
// file into the sandbox.
void Adjust(const std::string& option, std::string& text) {
    bool ok = false;
    const double v = Number(text, ok);
    if (option == "--time-limit" && ok && v > MostSeconds)
        text = std::to_string(MostSeconds);
    else if (option == "--height" && ok && v > MostHeight && v <= 10000)
        text = std::to_string(MostHeight);
    else if (option == "--output" && !text.empty() && text[0] != '/')
        text = Sandbox + "/" + text;
    else if (option == "--printer" && !text.empty())
        text = "korvane-fuzz-no-such-printer"; // never a real print job
}

void Bound(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        for (const std::string option : {"--time-limit", "--height", "--output", "--printer"}) {
            if (args[i] == option && i + 1 < args.size()) {
                Adjust(option, args[i + 1]);
            } else if (args[i].rfind(option + "=", 0) == 0) {
                std::string text = args[i].substr(option.size() + 1);
                Adjust(option, text);
                args[i] = option + "=" + text;
            }
        }
    }
    if (!args.empty() && (args[0] == "best" || args[0] == "patterns"))
        args.insert(args.begin() + 1, "--time-limit=" + std::to_string(MostSeconds));
}

std::string OutputOf(const std::vector<std::string>& args) {
    std::string output;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size())
            output = args[++i];
        else if (args[i].rfind("--output=", 0) == 0)
            output = args[i].substr(9);
    }
    return output;
}

// The picture or report a successful run wrote, read back by format.
void CheckPicture(const std::string& output) {
    QFile file(QString::fromStdString(output));
    if (!file.open(QIODevice::ReadOnly))
        Fail("success, but no file " + output);
    const QByteArray bytes = file.readAll();
    const QString lower = QString::fromStdString(output).toLower();
    if (lower.endsWith(u".emf") || lower.endsWith(u".wmf")) {
        const std::string fault = korvane::fuzz::WalkEmf(bytes);
        if (!fault.empty())
            Fail(output + ": " + fault);
    } else if (lower.endsWith(u".svg")) {
        if (!bytes.contains("</svg>"))
            Fail(output + ": an SVG without its end");
    } else if (lower.endsWith(u".pdf")) {
        if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
            Fail(output + ": a PDF without its head or end");
    } else if (QImage::fromData(bytes).isNull()) {
        Fail(output + ": the picture does not load");
    }
}

std::string Joined(const std::vector<std::string>& args) {
    std::string all;
    for (const std::string& a : args)
        all += " [" + a + "]";
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvane-cli-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        Fail("cannot make a temporary folder");
    // Gone with the process, so that runs and replays leave nothing behind.
    std::atexit([] { QDir(QString::fromStdString(Sandbox)).removeRecursively(); });
    Sandbox = pattern;
    QDir(QString::fromStdString(Sandbox)).mkdir(QStringLiteral("dir.png"));
    // One application for every picture and report, as a long-running caller would have;
    // the report's page is made of widgets.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    std::vector<std::string> args;
    while (in.Left() > 0 && args.size() < 24) {
        const std::uint8_t pick = in.Byte();
        if (pick < 0xC0) {
            args.emplace_back(Words[pick % WordCount]);
        } else {
            std::string raw = in.Text(40);
            for (char& c : raw)
                if (c == '/')
                    c = '_';
            args.push_back(raw);
        }
    }
    Bound(args);
    ResetSandbox();

    std::ostringstream out, err;
    const int code = korvane::cli::Run(args, out, err);
    const std::string errText = err.str();
    const QStringList left = Entries();
    QFile keep(InSandbox(QStringLiteral("keep.png")));
    const bool kept = keep.open(QIODevice::ReadOnly) && keep.readAll() == KeptBytes;
    const std::string output = OutputOf(args);

    if (code == korvane::cli::ExitUsage) {
        if (!out.str().empty())
            Fail("exit 2 with output:" + Joined(args));
        if (errText.size() < 2 || errText.back() != '\n' ||
            errText.find('\n') != errText.size() - 1 || errText.rfind("korvane-cli: ", 0) != 0)
            Fail("exit 2 without exactly one line on standard error:" + Joined(args) + "\n" +
                 errText);
        if (!left.isEmpty())
            Fail("a failed run left " + left.join(u' ').toStdString() + ":" + Joined(args));
        if (!kept)
            Fail("a failed run changed the earlier file:" + Joined(args));
    } else if (code == korvane::cli::ExitOk) {
        if (!errText.empty())
            Fail("exit 0 with standard error:" + Joined(args) + "\n" + errText);
        if (!args.empty() && (args[0] == "picture" || args[0] == "report") && out.str().empty()) {
            CheckPicture(output);
            QStringList others = left;
            others.removeAll(QFileInfo(QString::fromStdString(output)).fileName());
            if (!others.isEmpty())
                Fail("a run left " + others.join(u' ').toStdString() + ":" + Joined(args));
        }
    } else {
        Fail("exit " + std::to_string(code) + ":" + Joined(args));
    }
    return 0;
}
