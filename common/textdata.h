// The program's texts are UTF-8 JSON resources under assets/; this is the one reader.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace textdata {

// The top-level object of a JSON resource; a missing or malformed file is a fault.
QJsonObject read(const QString &path);

QStringList strings(const QJsonValue &value);

} // namespace textdata
