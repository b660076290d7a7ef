/*
 * Builds the profile table from a JSON resource and finds profiles by label number or type code.
 * Profile numbers and first labels are counted from the order of the entries, not read, so
 * reordering the resource changes which labels and button belong to a code. A lookup that finds
 * nothing throws, so callers need no test for a missing profile.
 */
#include "profiles.h"

#include "runtimeerror.h"
#include "textdata.h"

#include <QJsonArray>

namespace {

twips::Box box(const QJsonValue &value, const QString &resource)
{
    const QJsonArray numbers = value.toArray();
    // Only the count is checked; an item that is not a number becomes 0.
    if (numbers.size() != 4)
        throw RuntimeError(QStringLiteral("%1: a page without its box").arg(resource));
    return {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()};
}

} // namespace

ProfileTable ProfileTable::parse(const QString &resource)
{
    const QJsonArray profiles = textdata::read(resource).value(QLatin1String("profiles")).toArray();
    ProfileTable table;
    // The next free label number: after two profiles of 2 pages each it is 5, the first label of
    // the third.
    int label = 1;
    for (const QJsonValue &value : profiles) {
        const QJsonObject object = value.toObject();
        TypeProfile profile{int(table.profiles.size()) + 1,
                            qint16(object.value(QLatin1String("code")).toInt()), label, {}};
        for (const QJsonValue &page : object.value(QLatin1String("pages")).toArray()) {
            const QJsonObject pageObject = page.toObject();
            QString caption;
            for (const QString &line : textdata::strings(pageObject.value(QLatin1String("lines"))))
                caption += line + QStringLiteral("\r\n");
            profile.pages.push_back({box(pageObject.value(QLatin1String("box")), resource), caption,
                                     pageObject.value(QLatin1String("points")).toDouble()});
        }
        label += profile.pageCount();
        table.profiles.push_back(std::move(profile));
    }
    // label stands one past the last page, so 45 pages leave it at 46.
    if (table.profiles.size() != 16 || label - 1 != labelCount)
        throw RuntimeError(QStringLiteral("%1: expected 16 profiles with %2 pages")
                               .arg(resource)
                               .arg(labelCount));
    return table;
}

const ProfileTable &ProfileTable::instance()
{
    // Const and kept until the program ends, so references to its profiles can be held, as Form2's
    // click handlers do.
    static const ProfileTable table = parse(QStringLiteral(":/assets/profiles.json"));
    return table;
}

const TypeProfile &ProfileTable::profileOfLabel(int label) const
{
    // A profile with first label 5 and 3 pages matches 5, 6 and 7; 8 already belongs to the next.
    for (const TypeProfile &profile : profiles)
        if (label >= profile.firstLabel && label < profile.firstLabel + profile.pageCount())
            return profile;
    throw RuntimeError(QStringLiteral("no profile has label %1").arg(label));
}

const TypeProfile &ProfileTable::profileOfCode(qint16 code) const
{
    for (const TypeProfile &profile : profiles)
        if (profile.code == code)
            return profile;
    throw RuntimeError(QStringLiteral("no profile has the type code %1").arg(code));
}
