// The sixteen type profiles of the report window: each a type code, two or three
// description pages shown one at a time, and a continue button. Labels are numbered
// on through the profiles in order, so profile k's pages follow those of profile k-1.
#pragma once

#include "twips.h"

#include <QString>
#include <QtGlobal>
#include <vector>

struct DescriptionPage {
    twips::Box box;  // the page's label; the pages stand nearly, not exactly, on one spot
    QString caption; // lines each ended by CR LF
    qreal points;
};

struct TypeProfile {
    int number;       // 1 .. 16, also the number of its continue button
    qint16 code;      // the type code g that opens it
    int firstLabel;   // the label of page 1
    std::vector<DescriptionPage> pages;

    int pageCount() const { return int(pages.size()); }
    int label(int page) const { return firstLabel + page - 1; }
};

struct ProfileTable {
    static constexpr int labelCount = 45;

    std::vector<TypeProfile> profiles; // in continue-button order

    static const ProfileTable &instance();
    static ProfileTable parse(const QString &resource);

    // The profile of a label, by label number.
    const TypeProfile &profileOfLabel(int label) const;
    // The profile a type code opens.
    const TypeProfile &profileOfCode(qint16 code) const;
};
