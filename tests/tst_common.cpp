// The window and control layer: windows built once and loaded before they show, the
// click rules of the controls, captions and the system colour table.
#include "caption.h"
#include "controls.h"
#include "fonts.h"
#include "form.h"
#include "programend.h"
#include "runtimeerror.h"
#include "systemcolor.h"
#include "twips.h"
#include "windowdriver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A window whose Load records what it saw.
class ProbeForm : public Form
{
public:
    // The size is in twips, 15 to the pixel, so 9570 by 7200 becomes 638 by 480. The control
    // rectangles are in pixels.
    ProbeForm()
        : Form(QStringLiteral("Probe"), QStringLiteral("   Probe "), 9570, 7200)
    {
        lower = new Label(this, QStringLiteral("Lower"), QRect(10, 10, 200, 40),
                          QStringLiteral("تحت"), fonts::labelFont(fonts::akhbar, 14.25, true));
        // Same rectangle as lower, but created later, so Qt stacks it on top. The click tests rely
        // on this full overlap.
        upper = new Label(this, QStringLiteral("Upper"), QRect(10, 10, 200, 40),
                          QStringLiteral("فوق"), fonts::labelFont(fonts::akhbar, 14.25, true));
        button = new CommandButton(this, QStringLiteral("Button"), QRect(10, 100, 120, 25),
                                   QStringLiteral("زر"));
    }
    int loads = 0;
    // Starts as true so that the check for false passes only if Load() has run and found the
    // window still hidden.
    bool visibleDuringLoad = true;
    Label *lower;
    Label *upper;
    CommandButton *button;

protected:
    void Load() override
    {
        ++loads;
        visibleDuringLoad = isVisible();
        // Hiding and showing a child here must leave the window itself hidden, and must not cost
        // the label its place above lower.
        upper->setVisible(false);
        upper->setVisible(true);
    }
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so load counts,
// control states and the recorded end status do not carry over from one to the next.
class CommonTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShowLoadsOnceBeforeVisible();
    void windowSettings();
    void hideKeepsState();
    void clickNeedsPressAndReleaseOnTheControl();
    void disabledAndHiddenTakeNoClick();
    void disabledLabelIsDrawnGreyed();
    void buttonClickedBySpaceAndEnter_data();
    void buttonClickedBySpaceAndEnter();
    void noClickAfterTheEnd();
    void doubleClickThatOpensAWindowClicksNothingInIt_data();
    void doubleClickThatOpensAWindowClicksNothingInIt();
    void overflowIsARuntimeError();

    void systemColors_data();
    void systemColors();
    void captionLines_data();
    void captionLines();
    void captionTooBigIsReduced();
    void twipsToPixels();

private:
    std::unique_ptr<ProbeForm> m_form;
    std::unique_ptr<driver::EndRecorder> m_end;
};

void CommonTest::init()
{
    // The recorder is made before the form and outlives it in cleanup(), so it is in place for the
    // form's whole life.
    m_end = std::make_unique<driver::EndRecorder>();
    m_form = std::make_unique<ProbeForm>();
}

void CommonTest::cleanup()
{
    m_form.reset();
    m_end.reset();
}

void CommonTest::firstShowLoadsOnceBeforeVisible()
{
    QCOMPARE(m_form->loads, 0);
    m_form->Show();
    QCOMPARE(m_form->loads, 1);
    QVERIFY(!m_form->visibleDuringLoad);
    QVERIFY(m_form->isVisible());
    m_form->Hide();
    // The window was hidden, not destroyed, so a second Show() must bring it back without another
    // Load().
    m_form->Show();
    QCOMPARE(m_form->loads, 1);
}

void CommonTest::windowSettings()
{
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("   Probe "));
    QCOMPARE(m_form->size(), QSize(638, 480));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(flags.testFlag(Qt::Tool));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centre is compared with centre. geometry() leaves out any window frame, and up to 3 pixels
    // of difference is accepted on each axis.
    const QPoint offset = m_form->geometry().center() - screen.center();
    QVERIFY2(qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3, "the window is not centred on the screen");
}

void CommonTest::hideKeepsState()
{
    m_form->Show();
    m_form->upper->setEnabled(false);
    m_form->lower->setVisible(false);
    m_form->Hide();
    m_form->button->setVisible(false); // set while hidden, seen once shown
    m_form->Show();
    QVERIFY(!m_form->upper->isEnabled());
    // isHidden() reports the control's own setting. isVisible() would also depend on whether the
    // window is on screen.
    QVERIFY(m_form->lower->isHidden());
    QVERIFY(m_form->button->isHidden());
}

void CommonTest::clickNeedsPressAndReleaseOnTheControl()
{
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QSignalSpy upper(m_form->upper, &Label::Click);
    QSignalSpy lower(m_form->lower, &Label::Click);
    QWindow *window = m_form->windowHandle();
    // The press falls inside both labels, which cover x 10 to 209 and y 10 to 49, and the release
    // falls on empty ground. Qt still delivers that release to the pressed label, so the label has
    // to check the position before it emits Click.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(upper.count(), 0);
    driver::clickAt(m_form.get(), QPoint(50, 30));
    QCOMPARE(upper.count(), 1);
    QCOMPARE(lower.count(), 0);
    // The count stays at 1 from the left click before it: a right click on the same spot adds
    // nothing.
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(50, 30));
    QCOMPARE(upper.count(), 1);
}

void CommonTest::disabledAndHiddenTakeNoClick()
{
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QSignalSpy upper(m_form->upper, &Label::Click);
    QSignalSpy lower(m_form->lower, &Label::Click);
    m_form->upper->setEnabled(false);
    driver::clickAt(m_form.get(), QPoint(50, 30));
    QCOMPARE(upper.count(), 0);
    // A hidden label lets the click through to the control beneath it.
    m_form->upper->setVisible(false);
    driver::clickAt(m_form.get(), QPoint(50, 30));
    QCOMPARE(upper.count(), 0);
    // This count covers both clicks. Exactly 1 means that the click on the disabled upper label
    // was not passed down to lower, while the one after hiding it was.
    QCOMPARE(lower.count(), 1);
}

void CommonTest::disabledLabelIsDrawnGreyed()
{
    // Colours no style would pick, so that every drawn pixel tells which pen drew it.
    const QColor text(220, 0, 0), light(0, 230, 0), disabled(0, 0, 250);
    // darker(130) divides the brightness by 1.3, so blue 250 becomes about 192. The result is
    // still pure blue, which is what ink() looks for.
    const QColor grey = disabled.darker(130);
    QPalette palette = m_form->upper->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    Label *label = m_form->upper;
    label->setPalette(palette);
    // Filling the background makes the grabbed picture white wherever no text is drawn, which the
    // colour test in ink() needs.
    label->setAutoFillBackground(true);

    // Pixels in which one pen's colour shows, however faintly: the pen's own channel
    // stands clear of the other two, so antialiased edges blended with the white
    // background count too, and the lowest right corner they reach.
    struct Ink {
        int pixels = 0;
        // Stays at (-1, -1) when no pixel matches. The largest x and the largest y are tracked
        // separately, so they may come from different pixels.
        QPoint lowestRight{-1, -1};
    };
    auto ink = [](const QImage &image, const QColor &colour) {
        // Tells how far the pen's strongest channel exceeds the larger of the other two. White
        // gives 255 - 255 = 0; red (220, 0, 0) blended half with white gives about 237 - 127 =
        // 110.
        const auto dominant = [](int r, int g, int b, const QColor &pen) {
            if (pen.red() >= pen.green() && pen.red() >= pen.blue())
                return r - std::max(g, b);
            if (pen.green() >= pen.blue())
                return g - std::max(r, b);
            return b - std::max(r, g);
        };
        Ink found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // For the red pen the difference is about 220 times the coverage, so 24 admits
                // edge pixels covered by about 11 percent or more.
                if (dominant(c.red(), c.green(), c.blue(), colour) < 24)
                    continue;
                ++found.pixels;
                found.lowestRight = {std::max(found.lowestRight.x(), x),
                                     std::max(found.lowestRight.y(), y)};
            }
        return found;
    };

    // grab() renders the widget into a pixmap, so this test never has to show the window.
    const QImage enabled = label->grab().toImage();
    QVERIFY(ink(enabled, text).pixels > 20);
    QCOMPARE(ink(enabled, light).pixels, 0);
    QCOMPARE(ink(enabled, grey).pixels, 0);

    label->setEnabled(false);
    const QImage greyed = label->grab().toImage();
    const Ink shadow = ink(greyed, light);
    const Ink face = ink(greyed, grey);
    QCOMPARE(ink(greyed, text).pixels, 0);
    QVERIFY(face.pixels > 20);
    // The light copy lies one pixel down and to the right, showing along the lower
    // right edges of the grey strokes.
    QVERIFY(shadow.pixels > 5);
    // The grey text covers most of the light copy, so fewer light pixels than grey ones may
    // remain.
    QVERIFY(shadow.pixels < face.pixels);
    // Both copies have the same shape, so their extreme corners must differ by exactly the offset
    // between them.
    QCOMPARE(shadow.lowestRight, face.lowestRight + QPoint(1, 1));
}

// Qt has separate codes for the main Enter key (Key_Return) and the one on the keypad (Key_Enter),
// so each needs its own row.
void CommonTest::buttonClickedBySpaceAndEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

void CommonTest::buttonClickedBySpaceAndEnter()
{
    QFETCH(int, key);
    m_form->setFocusOrder({m_form->button});
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The key is sent to the window, and Qt passes it on to the focused widget. Without this wait
    // it could arrive before the button has the focus.
    QTRY_COMPARE(QApplication::focusWidget(), m_form->button);
    QSignalSpy clicks(m_form->button, &CommandButton::Click);
    QTest::keyClick(m_form->windowHandle(), Qt::Key(key));
    QCOMPARE(clicks.count(), 1);
}

void CommonTest::noClickAfterTheEnd()
{
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QSignalSpy upper(m_form->upper, &Label::Click);
    QSignalSpy button(m_form->button, &CommandButton::Click);
    // The call returns here and its status ends up in m_end, so the test can go on to click in a
    // window that is still open.
    programend::end(0);
    driver::clickAt(m_form.get(), QPoint(50, 30));
    driver::click(m_form->button);
    QCOMPARE(upper.count(), 0);
    QCOMPARE(button.count(), 0);
    QCOMPARE(m_end->status, 0);
}

// The test does not set the system's double-click limits, so the rows stay well clear of them: 150
// ms and 0 or 3 pixels pass for the same double click, 1500 ms or 40 pixels for a new one.
void CommonTest::doubleClickThatOpensAWindowClicksNothingInIt_data()
{
    QTest::addColumn<int>("delay");    // ms from the opening press to the next press
    QTest::addColumn<int>("distance"); // pixels moved between the two presses
    QTest::addColumn<bool>("clicked");
    QTest::newRow("double click") << 150 << 0 << false;
    QTest::newRow("double click, pointer shaken") << 150 << 3 << false;
    QTest::newRow("quick click elsewhere") << 150 << 40 << true;
    QTest::newRow("later click on the spot") << 1500 << 0 << true;
}

void CommonTest::doubleClickThatOpensAWindowClicksNothingInIt()
{
    QFETCH(int, delay);
    QFETCH(int, distance);
    QFETCH(bool, clicked);
    // The first window's label opens a second window whose button lies under the pointer.
    ProbeForm second;
    auto *over = new CommandButton(&second, QStringLiteral("Over"), m_form->upper->geometry(),
                                   QStringLiteral("زر"));
    // Passing second as the context ends the connection when second is destroyed, which happens
    // before m_form is reset in cleanup().
    connect(m_form->upper, &Label::Click, &second, [&second] { second.Show(); });
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QSignalSpy opened(m_form->upper, &Label::Click);
    QSignalSpy buttonClicks(over, &CommandButton::Click);

    // Builds the mouse events by hand to set their timestamps, so a row's delay is simulated
    // rather than waited for. sendEvent() goes straight to the target without looking up what lies
    // under the pointer, so the caller must name the right widget. A release reports no button as
    // still held.
    auto send = [](QWidget *target, QEvent::Type type, QPoint local, quint64 time) {
        QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    };
    const QPoint onLabel(20, 10);
    const quint64 start = 100000;
    send(m_form->upper, QEvent::MouseButtonPress, onLabel, start);
    send(m_form->upper, QEvent::MouseButtonRelease, onLabel, start + 60);
    QCOMPARE(opened.count(), 1);
    const QPoint global = m_form->upper->mapToGlobal(onLabel) + QPoint(distance, 0);
    // The button lies under the pointer only if both windows share one position. The label point
    // (20, 10) then maps to (20, 10) on the button, and to (60, 10) in the 40-pixel row, still
    // inside its 200 by 40 area.
    QCOMPARE(second.pos(), m_form->pos());
    const QPoint onButton = over->mapFromGlobal(global);
    // The delay counts from press to press: with 150 ms the second press comes 90 ms after the
    // first release.
    send(over, QEvent::MouseButtonPress, onButton, start + quint64(delay));
    send(over, QEvent::MouseButtonRelease, onButton, start + quint64(delay) + 60);
    QCOMPARE(buttonClicks.count(), clicked ? 1 : 0);
}

void CommonTest::overflowIsARuntimeError()
{
    QCOMPARE(add16(28, 1), qint16(29));
    // Operands at both ends of the 16-bit range are fine as long as the sum fits. The two throwing
    // cases miss by one, at 32768 and -32769.
    QCOMPARE(add16(-32768, 32767), qint16(-1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, add16(32767, 1));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, add16(-32768, -1));
    // runHandler() must keep the exception from reaching the test and turn it into a program end
    // with status 1.
    runHandler([] { add16(32767, 1); });
    QCOMPARE(m_end->status, 1);
}

// In each value the top bit is set and the low byte is the colour's index, the number that starts
// the row name: 0x8000000D is row 13. Indexes 9 and 14 share one palette role.
void CommonTest::systemColors_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::newRow("1 desktop") << 0x80000001u << int(QPalette::Active) << int(QPalette::Shadow);
    QTest::newRow("4 menu") << 0x80000004u << int(QPalette::Active) << int(QPalette::Button);
    QTest::newRow("5 window") << 0x80000005u << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("8 window text") << 0x80000008u << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("9 title text") << 0x80000009u << int(QPalette::Active)
                                  << int(QPalette::HighlightedText);
    QTest::newRow("13 highlight") << 0x8000000Du << int(QPalette::Active)
                                  << int(QPalette::Highlight);
    QTest::newRow("14 highlighted text") << 0x8000000Eu << int(QPalette::Active)
                                         << int(QPalette::HighlightedText);
}

void CommonTest::systemColors()
{
    QFETCH(uint, value);
    QFETCH(int, group);
    QFETCH(int, role);
    QCOMPARE(systemColor(value),
             QApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    // The colour follows the palette, not a value fixed at start.
    QPalette changed = QApplication::palette();
    changed.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), QColor(12, 34, 56));
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(changed);
    QCOMPARE(systemColor(value), QColor(12, 34, 56));
    // The palette belongs to the whole application, so it is put back for the rows and tests that
    // follow.
    QApplication::setPalette(saved);
}

void CommonTest::captionLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("one line, spaces kept") << QStringLiteral(" أ  ب ") << QStringList{" أ  ب "};
    // Splitting at each CR LF would leave an empty third piece here, which must be dropped. The
    // next row shows that an empty line in the middle stays.
    QTest::newRow("final CR LF adds no line") << QStringLiteral("أ\r\nب\r\n") << QStringList{"أ", "ب"};
    QTest::newRow("empty lines kept") << QStringLiteral("أ\r\n\r\nب\r\n")
                                      << QStringList{"أ", "", "ب"};
    QTest::newRow("lone LF is no break") << QStringLiteral("أ\nب") << QStringList{"أ\nب"};
}

void CommonTest::captionLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(caption::lines(text), lines);
}

void CommonTest::captionTooBigIsReduced()
{
    const QFont font = fonts::labelFont(fonts::akhbar, 18, true);
    const QString shortText = QStringLiteral("أكون مع الآخرين");
    const QString longText = QString(QStringLiteral("كلام طويل جدا ")).repeated(10);
    const QFont same = caption::fitted(shortText, font, 537, 41);
    // Sizes are compared in pixels. QFont reports a pixel size of -1 for a font set in points, so
    // these checks need fonts that are set in pixels.
    QCOMPARE(same.pixelSize(), font.pixelSize());
    const QFont reduced = caption::fitted(longText, font, 537, 41);
    QVERIFY(reduced.pixelSize() < font.pixelSize());
    QVERIFY(caption::height(longText, reduced, 537) <= 41);
    // One pixel more must overflow the 41-pixel height. This proves that fitted() stops at the
    // largest size that fits instead of shrinking further than needed.
    QFont oneBigger = reduced;
    oneBigger.setPixelSize(reduced.pixelSize() + 1);
    QVERIFY(caption::height(longText, oneBigger, 537) > 41);
}

void CommonTest::twipsToPixels()
{
    // The arguments are left, top, width and height, each divided by 15: 4440 / 15 = 296 and 4815
    // / 15 = 321.
    QCOMPARE(twips::rect(4440, 360, 4815, 735), QRect(296, 24, 321, 49));
    QCOMPARE(twips::size(9570, 7200), QSize(638, 480));
    // Rounds to the nearest pixel: 4518 / 15 = 301.2 gives 301, 7 / 15 = 0.47 gives 0 and 8 / 15 =
    // 0.53 gives 1.
    QCOMPARE(twips::toPixels(4518), 301);
    QCOMPARE(twips::toPixels(7), 0);
    QCOMPARE(twips::toPixels(8), 1);
    // Where a click on a control lands: the middle pixel of its rectangle.
    QCOMPARE(twips::centre({720, 6000, 1065, 855}), QPoint(83, 428));
}

// Creates the QApplication that the widgets, focus and palette calls need, then runs the private
// slots.
QTEST_MAIN(CommonTest)
#include "tst_common.moc"
