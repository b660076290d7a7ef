/*
 * Builds the report window and pages through one profile at a time with a single counter,
 * ProfilePage, shared by all profiles. Form1 makes a profile's first label and continue button
 * visible; each click then passes that profile to TurnProfilePage, which applies the step that
 * paging::turn works out. Command17_Click puts this window and Form1 back to their starting state
 * for another test, and Command18_Click goes on to Form5.
 */
#include "form2.h"

#include "controls.h"
#include "fonts.h"
#include "form1.h"
#include "form5.h"
#include "layout.h"
#include "paging.h"
#include "profiles.h"
#include "program.h"
#include "screentexts.h"
#include "twips.h"

namespace {

constexpr std::uint32_t desktopColor = 0x80000001;

} // namespace

Form2::Form2(Program &program)
    : Form(QStringLiteral("Form2"), layout::title(layout::form2::title), layout::form2::size.width,
           layout::form2::size.height)
    , m_program(program)
{
    const ProfileTable &table = ProfileTable::instance();
    for (const TypeProfile &profile : table.profiles) {
        for (int page = 1; page <= profile.pageCount(); ++page) {
            // Numbers run on across the profiles, and ProfileTable::parse has checked that the
            // pages add up to 45, so each slot of m_labels is filled exactly once.
            const int n = profile.label(page);
            const DescriptionPage &content = profile.pages[size_t(page - 1)];
            auto *label = new Label(this, QStringLiteral("Label%1").arg(n),
                                    twips::rect(content.box), content.caption,
                                    fonts::labelFont(fonts::akhbar, content.points, true),
                                    n <= 2 ? std::optional(desktopColor) : std::nullopt);
            label->setVisible(false);
            m_labels[size_t(n - 1)] = label;
        }
    }

    const ButtonCaptions &captions = ScreenTexts::instance().buttons;
    for (const TypeProfile &profile : table.profiles) {
        auto *button = new CommandButton(this, QStringLiteral("Command%1").arg(profile.number),
                                         twips::rect(layout::form2::continueButton),
                                         captions.continueReading, false);
        m_commands[size_t(profile.number - 1)] = button;
        // The lambda holds a reference to the profile, which stays valid because the table is the
        // static one behind ProfileTable::instance().
        connect(button, &CommandButton::Click, this, [this, &profile] { TurnProfilePage(profile); });
    }
    m_commands[16] = new CommandButton(this, QStringLiteral("Command17"),
                                       twips::rect(layout::form2::restartButton),
                                       captions.restart);
    m_commands[17] = new CommandButton(this, QStringLiteral("Command18"),
                                       twips::rect(layout::form2::exitButton),
                                       captions.exit, false);
    connect(command(17), &CommandButton::Click, this, &Form2::Command17_Click);
    connect(command(18), &CommandButton::Click, this, &Form2::Command18_Click);

    // The restart button is put last, after the exit button, although its number is lower.
    QList<CommandButton *> focusOrder(m_commands.begin(), m_commands.begin() + 16);
    focusOrder << command(18) << command(17);
    setFocusOrder(focusOrder);
}

Label *Form2::label(int n) const { return m_labels.at(size_t(n - 1)); }
CommandButton *Form2::command(int n) const { return m_commands.at(size_t(n - 1)); }

void Form2::Load() { ProfilePage = 1; }

void Form2::TurnProfilePage(const TypeProfile &profile)
{
    // For two pages the counter goes 1, 2, 3, then back to 2: the first click swaps page 1 for 2,
    // the second brings page 1 back with the exit button, the third shows page 2 again. The exit
    // button then stays until a restart.
    const paging::Turn turn = paging::turn(ProfilePage, profile.pageCount());
    ProfilePage = turn.profilePage;
    if (turn.hidden == 0)
        return;
    label(profile.label(turn.hidden))->setVisible(false);
    if (turn.exitShown)
        command(18)->setVisible(true);
    label(profile.label(turn.shown))->setVisible(true);
}

void Form2::Command17_Click()
{
    Form1 &form1 = m_program.form1();
    for (int n = 1; n <= 56; ++n)
        form1.x(n) = 0;
    form1.g = 0;
    form1.Show();
    Hide();
    // Page 29 left the question labels hidden, so only the result button has to go and the two
    // pictures to return; Image6_Click brings up question 1.
    form1.command(1)->setVisible(false);
    form1.image(6)->setVisible(true);
    form1.image(7)->setVisible(true);
    // Each answer left one option label disabled; without this the next test would open with old
    // choices blocked.
    for (int k = 1; k <= 28; ++k) {
        form1.label(4 * k - 1)->setEnabled(true);
        form1.label(4 * k)->setEnabled(true);
    }
    for (int n = 1; n <= 16; ++n)
        command(n)->setVisible(false);
    command(18)->setVisible(false);
    for (int n = 1; n <= ProfileTable::labelCount; ++n)
        label(n)->setVisible(false);
    // Left at 3, the counter would reach 4 on the next click, and a three-page profile would show
    // the exit button at once.
    ProfilePage = 1;
}

void Form2::Command18_Click()
{
    m_program.form5().Show();
    Hide();
}
