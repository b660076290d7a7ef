// Measures captions against label boxes: for each caption file given, prints the
// height its lines need at a font and width, and whether that fits a box height.
// Usage: captionfit FAMILY POINTS WIDTH_TWIPS HEIGHT_TWIPS FILE...
// Each FILE holds one caption in UTF-8 with LF line ends (stored as CR LF).
#include "caption.h"
#include "fonts.h"
#include "twips.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fputs("usage: captionfit FAMILY POINTS WIDTH_TWIPS HEIGHT_TWIPS FILE...\n", stderr);
        return 2;
    }
    const QFont font = fonts::labelFont(args[1], args[2].toDouble(), true);
    const int width = twips::toPixels(args[3].toInt());
    const int height = twips::toPixels(args[4].toInt());
    int failures = 0;
    for (qsizetype i = 5; i < args.size(); ++i) {
        QFile file(args[i]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", qPrintable(args[i]));
            return 2;
        }
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const qreal needed = caption::height(text, font, width);
        const bool fits = needed <= height;
        failures += fits ? 0 : 1;
        std::printf("%s: needs %.0f of %d px: %s\n", qPrintable(args[i]), needed, height,
                    fits ? "fits" : "CUT OFF");
    }
    return failures ? 1 : 0;
}
