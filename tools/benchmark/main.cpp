// Start-up, memory and click-handler figures of the program, side by side with a
// minimal Qt Widgets program. Start-up and memory are measured on a private Xvfb
// server with real processes; the handlers in process on the offscreen platform.
#include "controls.h"
#include "form1.h"
#include "form2.h"
#include "form5.h"
#include "layout.h"
#include "profiles.h"
#include "program.h"
#include "programend.h"
#include "windowdriver.h"
#include "xsession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Both startUp, through its title argument, and fullRunPeak find the program's first window by
// this title.
const QString welcomeTitle = layout::title(layout::form4::title);

// Takes a copy, so sorting leaves the caller's samples in the order they were measured. With an
// even count it picks the upper of the two middle values: for ten samples, index 5, the sixth
// smallest. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Pixels that are not the black of an undrawn X window.
bool painted(const QImage &image)
{
    // Every fourth pixel in each direction is sampled, a sixteenth of the image, so the limit of a
    // thirty-second of the area means about half the samples. A 638 by 470 window gives 160 * 118
    // = 18880 samples and needs more than 9370 drawn. An empty image counts as unpainted, as 0 > 0
    // is false.
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            drawn += (image.pixel(x, y) & 0xffffff) != 0;
    return drawn > image.width() * image.height() / 32;
}

// Reads the kernel's high-water mark of resident memory, so the process must still be running.
// From "VmHWM:   51234 kB" it cuts the six-character key, trims, and takes 51234. Gives -1 if the
// file can't be opened or has no such line.
long peakKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The peak is in KiB, or -1 where peakKiB found none.
struct StartUp {
    double milliseconds;
    long peak;
};

// Time from starting the process to the first painted frame of its first window.
StartUp startUp(const QString &path, const QString &title)
{
    XSession session;
    if (!session.startServer())
        qFatal("cannot start Xvfb");
    // The clock starts once the server is up, so only the program's own start is counted.
    QElapsedTimer clock;
    clock.start();
    session.startProgram(path);
    unsigned long window = 0;
    while (clock.elapsed() < 20000) {
        // Once found, the window id is kept, and later passes only grab the picture again. The
        // loop polls without a pause of its own, for up to 20 seconds.
        window = window ? window : session.findWindow(title);
        if (window && painted(session.grab(window)))
            break;
    }
    // Taken before settling, so the 300 ms wait adds nothing to the start-up figure, while the
    // peak read afterwards still includes what the program allocates just after its first frame.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    session.settle(300);
    return {ms, peakKiB(session.program().processId())};
}

// Peak memory of a whole run: start, a full test, the report paged through, the
// credits window; read just before OK would end it.
long fullRunPeak(const QString &path)
{
    XSession session;
    session.startServer();
    session.startProgram(path);
    using twips::centre;
    const unsigned long form4 = session.waitForWindow(welcomeTitle);
    session.settle(300);
    session.click(form4, centre(layout::form4::startPicture));
    const unsigned long form1 = session.waitForWindow(layout::title(layout::form1::title));
    session.settle(300);
    // The same two points serve all 28 pictures: an answer label, then the picture that moves on.
    // The pauses alone come to 28 * 80 = 2240 ms.
    for (int k = 1; k <= 28; ++k) {
        session.click(form1, centre(layout::form1::label(3)));
        session.settle(40);
        session.click(form1, centre(layout::form1::picture(4)));
        session.settle(40);
    }
    session.click(form1, centre(layout::form1::resultButton));
    const unsigned long form2 = session.waitForWindow(layout::title(layout::form2::title));
    for (int c = 0; c < 2; ++c) {
        session.settle(150);
        session.click(form2, centre(layout::form2::continueButton));
    }
    session.settle(150);
    session.click(form2, centre(layout::form2::exitButton));
    session.waitForWindow(layout::title(layout::form5::title));
    session.settle(300);
    // A high-water mark never falls while the process runs, so this one reading covers every
    // window opened above.
    return peakKiB(session.program().processId());
}

// One timed action with a sample for each time it ran. The name is not copied, so it must outlive
// the struct; string literals do.
struct Timing {
    const char *name;
    std::vector<double> microseconds;
};

void report(const Timing &timing)
{
    // Needs at least one sample, since the largest element of an empty list can't be read.
    const double worst = *std::max_element(timing.microseconds.begin(), timing.microseconds.end());
    std::printf("  %-34s median %8.1f us   worst %8.1f us   (%zu runs)\n", timing.name,
                median(timing.microseconds), worst, timing.microseconds.size());
}

// Covers only what happens before click returns; work left to the event loop falls outside the
// figure.
double timed(const std::function<void()> &click)
{
    QElapsedTimer clock;
    clock.start();
    click();
    return double(clock.nsecsElapsed()) / 1e3;
}

// Runs tests through the windows, timing each handler as it runs (called as its
// click would call it) or, with throughWindow, each whole click delivered to the
// window, repaint included.
void handlerTimings(bool throughWindow)
{
    // Thirty runs of five tests give 30 * 5 * 28 * 3 = 12600 answer samples and 3000 paging
    // samples, but only 30 for each first creation, which can happen once per Program.
    Timing answer{"answer (SelectAnswer)", {}}, next{"Next picture", {}},
        firstResult{"result, first creation of Form2", {}}, laterResult{"result, Form2 exists", {}},
        paging{"continue (TurnProfilePage)", {}}, restart{"restart", {}},
        exit{"exit, first creation of Form5", {}};
    for (int run = 0; run < 30; ++run) {
        programend::reset();
        programend::setAction([](int) {});
        // A new Program for each run starts again without Form2 and Form5, so their creation can
        // be timed again.
        Program program;
        Form1 &form1 = program.form1();
        form1.Show();
        QCoreApplication::processEvents();
        for (int test = 0; test < 5; ++test) {
            for (int k = 1; k <= 28; ++k) {
                for (int i = 0; i < 3; ++i) {
                    // Alternates the choice so that consecutive clicks on one picture differ.
                    // Picture 1 gets second, first, second; picture 2 gets first, second, first.
                    // The last click counts, leaving odd pictures on the second option and even
                    // ones on the first.
                    const bool first = (i + k) % 2 == 0;
                    answer.microseconds.push_back(timed([&] {
                        if (throughWindow)
                            driver::click(form1.label(first ? 4 * k - 1 : 4 * k));
                        else
                            form1.SelectAnswer(k, first ? Form1::Option::First : Form1::Option::Second);
                    }));
                }
                next.microseconds.push_back(timed([&] {
                    throughWindow ? driver::click(form1.image(4)) : form1.Image4_Click();
                }));
            }
            (test == 0 ? firstResult : laterResult).microseconds.push_back(timed([&] {
                throughWindow ? driver::click(form1.command(1)) : form1.Command1_Click();
            }));
            // Fetched only after the result click has been timed, so the first creation of Form2
            // falls inside the timing at test 0.
            Form2 &form2 = program.form2();
            QCoreApplication::processEvents();
            // The profile's number selects the continue button to click, and the direct call is
            // given the same profile, so both modes turn the pages of one report.
            const TypeProfile &profile = ProfileTable::instance().profileOfCode(form1.g);
            for (int c = 0; c < 20; ++c)
                paging.microseconds.push_back(timed([&] {
                    throughWindow ? driver::click(form2.command(profile.number))
                                  : form2.TurnProfilePage(profile);
                }));
            // Four tests end in a restart and the fifth in the exit, which gives 120 restart
            // samples and 30 exit samples.
            if (test < 4) {
                restart.microseconds.push_back(timed([&] {
                    throughWindow ? driver::click(form2.command(17)) : form2.Command17_Click();
                }));
                QCoreApplication::processEvents();
                form1.Image6_Click();
            } else {
                exit.microseconds.push_back(timed([&] {
                    throughWindow ? driver::click(form2.command(18)) : form2.Command18_Click();
                }));
            }
            QCoreApplication::processEvents();
        }
    }
    std::printf(throughWindow ? "whole clicks, delivered through the window and repainted (offscreen):\n"
                              : "click handlers (offscreen):\n");
    for (const Timing *timing : {&answer, &next, &firstResult, &laterResult, &paging, &restart, &exit})
        report(*timing);
    programend::reset();
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString program = QStringLiteral(NUVRASEL_PATH);
    const QString minimal = QStringLiteral(MINIMAL_PATH);

    std::vector<double> ours, theirs;
    // Starting from 0 means a failed reading of -1 never replaces a peak.
    long oursPeak = 0, theirsPeak = 0;
    // The two programs take turns, so a slow spell of the machine tends to fall on both and
    // disturbs their ratio less.
    for (int round = 0; round < 10; ++round) {
        const StartUp a = startUp(program, welcomeTitle);
        const StartUp b = startUp(minimal, QStringLiteral("minimal"));
        ours.push_back(a.milliseconds);
        theirs.push_back(b.milliseconds);
        oursPeak = std::max(oursPeak, a.peak);
        theirsPeak = std::max(theirsPeak, b.peak);
    }
    std::printf("start-up to the first painted frame (median of %zu, Xvfb):\n", ours.size());
    // The ratio is that of the two medians, not a median of ten ratios. The target is only
    // printed: the exit code is 0 whatever the figures are.
    std::printf("  nuvrasel %.1f ms, minimal Qt program %.1f ms, ratio %.2f (target at most 1.30)\n",
                median(ours), median(theirs), median(ours) / median(theirs));

    const long runPeak = fullRunPeak(program);
    std::printf("peak memory (VmHWM):\n");
    std::printf("  nuvrasel after start-up %.1f MiB, after a whole run %.1f MiB; minimal %.1f MiB\n",
                double(oursPeak) / 1024, double(runPeak) / 1024, double(theirsPeak) / 1024);
    std::printf("  whole run minus minimal: %.1f MiB (target at most 15)\n",
                double(runPeak - theirsPeak) / 1024);

    // The bare handlers run first, then the same sequence with delivery and repainting, so the
    // difference between the two tables is the cost of the window.
    handlerTimings(false);
    handlerTimings(true);
    return 0;
}
