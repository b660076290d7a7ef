/*
 * Loads the question resource into a QuestionBank, checks its counts on the way and keeps one
 * parsed copy for instance(). Each entry gets its dimension's heading copied in, so a label
 * caption needs the entry alone.
 */
#include "questionbank.h"

#include "runtimeerror.h"
#include "textdata.h"

#include <QJsonArray>

QuestionBank QuestionBank::parse(const QString &resource)
{
    const QJsonObject root = textdata::read(resource);
    QuestionBank bank;
    const QStringList headings = textdata::strings(root.value(QLatin1String("headings")));
    const QJsonArray questions = root.value(QLatin1String("questions")).toArray();
    // Checked before the copy below, since the array has room for exactly four headings.
    if (headings.size() != 4 || questions.size() != questionCount)
        throw RuntimeError(QStringLiteral("%1: expected 4 headings and %2 questions")
                               .arg(resource)
                               .arg(questionCount));
    std::copy(headings.begin(), headings.end(), bank.headings.begin());
    for (int k = 1; k <= questionCount; ++k) {
        const QJsonObject question = questions[k - 1].toObject();
        const QStringList options = textdata::strings(question.value(QLatin1String("options")));
        if (options.size() != 2)
            throw RuntimeError(QStringLiteral("%1: question %2 needs two options").arg(resource).arg(k));
        // Question 8 gives dimension 7 / 7 + 1 = 2, so it takes headings[1].
        bank.entries.push_back({bank.headings[dimensionOf(k) - 1],
                                question.value(QLatin1String("question")).toString(),
                                {options[0], options[1]}});
    }
    return bank;
}

const QuestionBank &QuestionBank::instance()
{
    // Parsed on the first call; if parse throws, nothing is kept and a later call would parse
    // again.
    static const QuestionBank bank = parse(QStringLiteral(":/assets/questions.json"));
    return bank;
}
