/*
 * Loads the window texts from a JSON resource into one ScreenTexts that all callers share. The
 * first call of instance runs parse, which joins line lists through lines and checks the
 * contributors and button captions. Those checks throw RuntimeError, while other texts read
 * directly as strings become empty when absent.
 */
#include "screentexts.h"

#include "runtimeerror.h"
#include "textdata.h"

#include <QJsonArray>

namespace {

// Ends every line, the last one included: "a" and "b" give "a\r\nb\r\n", and an empty list gives
// an empty string.
QString lines(const QJsonValue &value)
{
    QString text;
    for (const QString &line : textdata::strings(value))
        text += line + QStringLiteral("\r\n");
    return text;
}

ScreenTexts parse(const QString &resource)
{
    const QJsonObject root = textdata::read(resource);
    const QJsonObject welcome = root.value(QLatin1String("welcome")).toObject();
    const QJsonObject credits = root.value(QLatin1String("credits")).toObject();
    ScreenTexts texts;
    texts.opening = welcome.value(QLatin1String("opening")).toString();
    texts.welcome = lines(welcome.value(QLatin1String("text")));
    texts.introduction = lines(root.value(QLatin1String("introduction")));
    texts.creditsHeading = credits.value(QLatin1String("heading")).toString();
    const QJsonArray contributors = credits.value(QLatin1String("contributors")).toArray();
    // Checked before the loop, which reads exactly three entries; a fourth is refused too, rather
    // than dropped.
    if (contributors.size() != 3)
        throw RuntimeError(QStringLiteral("%1: expected three contributors").arg(resource));
    for (int i = 0; i < 3; ++i) {
        const QJsonObject contributor = contributors[i].toObject();
        texts.contributors[size_t(i)] = {contributor.value(QLatin1String("name")).toString(),
                                         contributor.value(QLatin1String("address")).toString()};
    }
    // The closing text ends with the first contributor's address on a line of its own.
    texts.closing = credits.value(QLatin1String("closing")).toString() + QStringLiteral("\r\n")
        + texts.contributors[0].address + QStringLiteral("\r\n");
    texts.okToolTip = credits.value(QLatin1String("okToolTip")).toString();
    const QJsonObject buttons = root.value(QLatin1String("buttons")).toObject();
    // A missing caption or one that isn't a string stops the load, with the key named in the
    // error.
    auto button = [&](const char *key) {
        const QJsonValue caption = buttons.value(QLatin1String(key));
        if (!caption.isString())
            throw RuntimeError(QStringLiteral("%1: no caption for the %2 button")
                                   .arg(resource, QLatin1String(key)));
        return caption.toString();
    };
    // Filled by position, so the order must follow the fields of ButtonCaptions.
    texts.buttons = {button("result"), button("continue"), button("restart"), button("exit"),
                     button("ok")};
    return texts;
}

} // namespace

const ScreenTexts &ScreenTexts::instance()
{
    // Parsed once, on first use. If parse throws, nothing is kept and the next call tries again.
    static const ScreenTexts texts = parse(QStringLiteral(":/assets/screens.json"));
    return texts;
}
