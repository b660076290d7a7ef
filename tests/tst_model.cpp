// Random click sequences against the reference model: for many seeds, clicks on any
// control of the window on screen (shown or hidden, enabled or not, inert or not),
// bare spots of the background and Space or Enter on the focused button; after every
// step the real windows must stand exactly where the model says.
#include "controls.h"
#include "form1.h"
#include "form2.h"
#include "form4.h"
#include "form5.h"
#include "model.h"
#include "program.h"
#include "programend.h"
#include "windowdriver.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>
#include <memory>

// Each seed builds a new Program and a new Model, and step() then sends one input to both of them
// while compare() looks for the first difference. An empty string from compare() means agreement;
// any other text describes the mismatch and fails the test together with the seed and step number.
// The end of the program reaches the test through m_ended, which the action given to programend
// sets. After the last seed, the totals are checked so that a run that explored too little fails
// as well.
class ModelTest : public QObject
{
    Q_OBJECT

private slots:
    void randomSequences();

private:
    QWidget *realWindow(Model::Window window) const;
    QString compare(const Model &model) const;
    QString step(Model &model, QRandomGenerator &random);

    std::unique_ptr<Program> m_program;
    bool m_ended = false;
};

// Gives null only for Ended, which has no window. Callers therefore rule that state out first:
// compare() returns early once the program has ended, and the loop in randomSequences() stops
// before another step.
QWidget *ModelTest::realWindow(Model::Window window) const
{
    switch (window) {
    case Model::Window::Form4:
        return &m_program->form4();
    case Model::Window::Form1:
        return &m_program->form1();
    case Model::Window::Form2:
        return &m_program->form2();
    case Model::Window::Form5:
        return &m_program->form5();
    case Model::Window::Ended:
        break;
    }
    return nullptr;
}

// The order of the checks matters: the ended state and the set of existing windows are settled
// first, so the later parts ask only for windows that both sides agree exist.
QString ModelTest::compare(const Model &model) const
{
    if (m_ended != (model.window == Model::Window::Ended))
        return QStringLiteral("program ended: %1, model says %2").arg(m_ended).arg(!m_ended);
    if (m_program->hasForm1() != model.form1Exists || m_program->hasForm2() != model.form2Exists
        || m_program->hasForm5() != model.form5Exists)
        return QStringLiteral("the set of existing windows differs");
    if (m_ended)
        return {};
    for (const Model::Window window : {Model::Window::Form4, Model::Window::Form1,
                                       Model::Window::Form2, Model::Window::Form5}) {
        const bool exists = window == Model::Window::Form4 || (window == Model::Window::Form1 && model.form1Exists)
            || (window == Model::Window::Form2 && model.form2Exists)
            || (window == Model::Window::Form5 && model.form5Exists);
        if (!exists)
            continue;
        QWidget *real = realWindow(window);
        // At most one window may be on screen, the model's current one; the other existing windows
        // must be hidden.
        if (real->isVisible() != (model.window == window))
            return real->objectName() + QStringLiteral(" visible: %1").arg(real->isVisible());
        for (const Model::Control &control : model.controls.at(window)) {
            const QWidget *widget = real->findChild<QWidget *>(control.name);
            if (!widget)
                return QStringLiteral("no control %1").arg(control.name);
            // isHidden() tells the control's own state even while its window is off screen, where
            // isVisible() would be false for every child. So the two flags being equal is the
            // mismatch.
            if (widget->isHidden() == control.visible)
                return QStringLiteral("%1.%2 visible: %3").arg(real->objectName(), control.name).arg(!widget->isHidden());
            if (widget->isEnabled() != control.enabled)
                return QStringLiteral("%1.%2 enabled: %3").arg(real->objectName(), control.name).arg(widget->isEnabled());
        }
    }
    if (model.form1Exists) {
        const Form1 &form1 = m_program->form1();
        for (int n = 1; n <= 56; ++n)
            if (form1.x(n) != model.x[size_t(n)])
                return QStringLiteral("x%1 = %2, model %3").arg(n).arg(form1.x(n)).arg(model.x[size_t(n)]);
        if (form1.g != model.g)
            return QStringLiteral("g = %1, model %2").arg(form1.g).arg(model.g);
        if (form1.questionPage() != model.questionPage)
            return QStringLiteral("QuestionPage = %1, model %2").arg(form1.questionPage()).arg(model.questionPage);
    }
    if (model.form2Exists && m_program->form2().profilePage() != model.profilePage)
        return QStringLiteral("ProfilePage = %1, model %2").arg(m_program->form2().profilePage()).arg(model.profilePage);
    return {};
}

// Of 100 rolls, 0 to 5 press a key, 6 to 10 click a random point and the remaining 89 aim at a
// control. The returned text only describes the input for the trace and the failure message.
QString ModelTest::step(Model &model, QRandomGenerator &random)
{
    QWidget *window = realWindow(model.window);
    const auto &controls = model.controls.at(model.window);
    const int roll = int(random.bounded(100));

    if (roll < 6) {
        auto *button = qobject_cast<CommandButton *>(window->focusWidget());
        // A step without a focused button sends nothing to either side, but it still counts and is
        // still compared.
        if (!button)
            return QStringLiteral("no key (nothing focused)");
        const Qt::Key key = random.bounded(2) ? Qt::Key_Space : Qt::Key_Return;
        model.keyClick(button->objectName());
        QTest::keyClick(window->windowHandle(), key);
        return QStringLiteral("key on %1").arg(button->objectName());
    }
    if (roll < 11) {
        const QPoint point(int(random.bounded(window->width())), int(random.bounded(window->height())));
        model.clickAt(point);
        driver::clickAt(window, point);
        return QStringLiteral("click at %1,%2").arg(point.x()).arg(point.y());
    }

    // Favour the controls that move things on, so sequences reach every window.
    QString name;
    const int pick = int(random.bounded(100));
    switch (model.window) {
    case Model::Window::Form1:
        // bounded() leaves out its upper limit, so the factor runs from 1 to 28: this gives
        // Label3, Label7 and so on to Label111, and the next branch Label4 to Label112.
        if (pick < 30)
            name = QStringLiteral("Label%1").arg(4 * random.bounded(1, 29) - 1);
        else if (pick < 50)
            name = QStringLiteral("Label%1").arg(4 * random.bounded(1, 29));
        else if (pick < 75)
            name = QStringLiteral("Image4");
        else if (pick < 82)
            name = QStringLiteral("Image6");
        else if (pick < 90)
            name = QStringLiteral("Command1");
        break;
    case Model::Window::Form2:
        if (pick < 55)
            name = QStringLiteral("Command%1").arg(random.bounded(1, 17));
        else if (pick < 65)
            name = QStringLiteral("Command17");
        else if (pick < 85)
            name = QStringLiteral("Command18");
        break;
    case Model::Window::Form4:
        if (pick < 50)
            name = QStringLiteral("Image6");
        break;
    case Model::Window::Form5:
        if (pick < 25)
            name = QStringLiteral("Command1");
        break;
    case Model::Window::Ended:
        break;
    }
    // Picks that no branch above took, such as 90 to 99 on Form1, choose evenly among all the
    // controls the model lists for the window.
    if (name.isEmpty())
        name = controls[size_t(random.bounded(int(controls.size())))].name;
    const QRect rect = model.control(model.window, name).rect;
    // Moves the point around within the middle half of the control: for a width of 100 the offset
    // runs from -25 to 24.
    const QPoint point = rect.center()
        + QPoint(int(random.bounded(rect.width() / 2)) - rect.width() / 4,
                 int(random.bounded(rect.height() / 2)) - rect.height() / 4);
    // Both sides get only the point, not the name, so each must work out for itself which control,
    // if any, receives the click.
    model.clickAt(point);
    driver::clickAt(window, point);
    return QStringLiteral("click on %1 at %2,%3").arg(name).arg(point.x()).arg(point.y());
}

void ModelTest::randomSequences()
{
    const int seeds = 30;
    const int maxSteps = 1500;
    int totalSteps = 0;
    std::map<int, int> results;
    int restarts = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        programend::reset();
        m_ended = false;
        // Must be set before start() so that an end at any moment of the run is noted. The
        // argument is ignored; only the fact of ending counts.
        programend::setAction([this](int) { m_ended = true; });
        m_program = std::make_unique<Program>();
        m_program->start();
        Model model;
        // Seeding with the loop number makes the draws repeatable, so the seed in a failure
        // message identifies the sequence to replay.
        QRandomGenerator random{quint32(seed)};
        QString mismatch = compare(model);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("seed %1 at start: %2").arg(seed).arg(mismatch)));
        for (int s = 1; s <= maxSteps && model.window != Model::Window::Ended; ++s) {
            const QString what = step(model, random);
            if (qEnvironmentVariableIsSet("MODEL_TRACE"))
                qInfo("%d.%d %s q=%d", seed, s, qPrintable(what), model.questionPage);
            ++totalSteps;
            mismatch = compare(model);
            QVERIFY2(mismatch.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(s).arg(what, mismatch)));
        }
        for (const auto &[code, count] : model.resultsShown)
            results[code] += count;
        restarts += model.restarts;
        // Destroys the old program now; otherwise the assignment for the next seed would construct
        // the new Program while the old one still existed.
        m_program.reset();
    }
    programend::reset();
    qInfo("%d steps, %d results, %d restarts", totalSteps, int(results.size()), restarts);
    // Guards against a run that agrees only because little happened: the map's size counts
    // distinct result codes, not how often each was shown.
    QVERIFY(totalSteps >= 5000);
    QCOMPARE(int(results.size()), 16);
    QVERIFY(restarts >= 10);
}

QTEST_MAIN(ModelTest)
#include "tst_model.moc"
