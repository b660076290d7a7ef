// assetgen: draws the program's GIF pictures into a directory.
//
//   assetgen [--arabic-font FILE] [--script-font FILE] OUTPUT_DIR
//
// Each file is read back through Qt's own GIF reader after writing and
// compared pixel by pixel with what was meant, so a faulty encoder or a
// stray transparent pixel stops the run with an error.

#include "art.h"
#include "gif.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Returns the family name of the first file that exists and loads. An override goes to the front
// of the list, so if it is missing or does not load, the search carries on with the built-in
// files. An empty result means none worked, and main stops on it.
template <std::size_t N>
QString loadFirst(const QString &override, const char *const (&files)[N], const char *role)
{
    QStringList tried;
    if (!override.isEmpty())
        tried << override;
    for (const char *f : files)
        tried << QString::fromUtf8(f);
    for (const QString &file : tried) {
        if (!QFileInfo::exists(file))
            continue;
        const QString family = art::loadFont(file);
        if (!family.isEmpty()) {
            std::printf("%s font: %s (%s)\n", role, qPrintable(family), qPrintable(file));
            return family;
        }
    }
    std::fprintf(stderr, "assetgen: no usable %s font; tried %s\n", role, qPrintable(tried.join(", ")));
    return {};
}

// Reads the file back and checks it shows exactly the indexed picture:
// see-through where the index says so, opaque and colour-exact elsewhere.
bool verify(const QString &path, const gif::Indexed &expected)
{
    QImage back(path);
    if (back.isNull()) {
        std::fprintf(stderr, "assetgen: %s does not load\n", qPrintable(path));
        return false;
    }
    if (back.width() != expected.width || back.height() != expected.height) {
        std::fprintf(stderr, "assetgen: %s is %dx%d, expected %dx%d\n", qPrintable(path), back.width(),
                     back.height(), expected.width, expected.height);
        return false;
    }
    back = back.convertToFormat(QImage::Format_ARGB32);
    // Walks the index row by row in step with the pixels; the size check above is what keeps the
    // two aligned.
    std::size_t k = 0;
    for (int y = 0; y < back.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(back.constScanLine(y));
        for (int x = 0; x < back.width(); ++x, ++k) {
            const int idx = expected.index[k];
            const QRgb got = line[x];
            // Without a see-through entry, transparent is -1, which no index from 0 to 255 equals,
            // so every pixel must then be opaque. The masks drop alpha before colours are
            // compared, as palette entries may hold it as 00 or FF.
            const bool ok = idx == expected.transparent
                                ? qAlpha(got) == 0
                                : qAlpha(got) == 255 && (got & 0xFFFFFFu) == (expected.palette[std::size_t(idx)] & 0xFFFFFFu);
            if (!ok) {
                std::fprintf(stderr, "assetgen: %s differs at (%d,%d): got %08x\n", qPrintable(path), x, y, got);
                return false;
            }
        }
    }
    return true;
}

// The file is checked against the indexed form, not the picture, because reducing the colours may
// change them; that loss is only printed as the max error.
bool write(const QDir &dir, const QString &name, const QImage &picture)
{
    const gif::Indexed indexed = gif::quantise(picture);
    const QByteArray bytes = gif::encode(indexed);
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty array is how encode reports failure. It is tested before the open, which would
    // truncate a file already there.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    // Closing flushes buffered bytes, which verify needs because it opens the file again by its
    // path.
    file.close();
    if (!verify(path, indexed))
        return false;
    std::printf("%-18s %4dx%-4d %3zu colours, max error %d, %lld bytes\n", qPrintable(name), indexed.width,
                indexed.height, indexed.palette.size(), gif::maxChannelError(picture, indexed),
                static_cast<long long>(bytes.size()));
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: assetgen [--arabic-font FILE] [--script-font FILE] OUTPUT_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString arabicOverride, scriptOverride, outDir;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // The reference a stays on the option's name while ++i steps to its value. An option given
        // last has no value, so it falls to the next branch and ends in the usage text, as does a
        // second directory.
        if ((a == "--arabic-font" || a == "--script-font") && i + 1 < args.size())
            (a == "--arabic-font" ? arabicOverride : scriptOverride) = args[++i];
        else if (a.startsWith("-") || !outDir.isEmpty())
            return usage();
        else
            outDir = a;
    }
    if (outDir.isEmpty())
        return usage();

    QDir dir(outDir);
    // Creates the directory itself along with any missing parents, and succeeds if it already
    // exists.
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    art::Fonts fonts;
    fonts.arabic = loadFirst(arabicOverride, art::kArabicFontFiles, "Arabic");
    fonts.script = loadFirst(scriptOverride, art::kScriptFontFiles, "Script");
    // Tested only after both lookups, so one run reports both fonts if neither is found.
    if (fonts.arabic.isEmpty() || fonts.script.isEmpty())
        return 1;

    bool ok = true;
    // The call to write stands left of && so that it still runs after an earlier failure; the
    // other way round, one bad picture would skip the rest.
    for (const art::Picture &picture : art::pictures(fonts))
        ok = write(dir, picture.file, picture.draw()) && ok;
    return ok ? 0 : 1;
}
