/*
 * Reads a JSON file into its top-level object and turns JSON arrays into string lists, with
 * RuntimeError for a file that cannot be opened or parsed.
 */
#include "textdata.h"

#include "runtimeerror.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace textdata {

QJsonObject read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(QStringLiteral("cannot read %1").arg(path));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RuntimeError(QStringLiteral("%1: %2").arg(path, error.errorString()));
    return document.object();
}

// A value that is not an array gives an empty list and an item that is not a string an empty
// string, so callers check the count.
QStringList strings(const QJsonValue &value)
{
    QStringList result;
    for (const QJsonValue &item : value.toArray())
        result.append(item.toString());
    return result;
}

} // namespace textdata
