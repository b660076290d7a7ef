// The question bank: 28 questions in four dimensions of seven, each shown by four
// labels of the questionnaire window (heading, question, first and second option).
// For question k the labels are 4k-3 to 4k and the answer flags x(2k-1) and x(2k).
#pragma once

#include <QString>
#include <array>
#include <vector>

struct QuestionEntry {
    QString heading;
    QString question;
    std::array<QString, 2> options;
};

struct QuestionBank {
    static constexpr int questionCount = 28;
    static constexpr int questionsPerDimension = 7;
    static constexpr int labelCount = 4 * questionCount;

    std::array<QString, 4> headings;
    std::vector<QuestionEntry> entries; // entries[k - 1] is question k

    static const QuestionBank &instance();
    static QuestionBank parse(const QString &resource);

    static int dimensionOf(int question) { return (question - 1) / questionsPerDimension + 1; }
};
