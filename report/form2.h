// The report window: the sixteen type profiles as 45 description labels stacked over
// one area, each profile's continue button, the restart and the exit buttons.
#pragma once

#include "form.h"

#include <QtGlobal>
#include <array>

class Program;
class Label;
class CommandButton;
struct TypeProfile;

class Form2 : public Form
{
    Q_OBJECT
public:
    explicit Form2(Program &program);

    qint16 profilePage() const { return ProfilePage; }
    Label *label(int n) const;           // Label1 .. Label45
    CommandButton *command(int n) const; // Command1 .. Command18

    // Click handlers.
    void Command17_Click(); // restart
    void Command18_Click(); // exit

    void TurnProfilePage(const TypeProfile &profile);

protected:
    void Load() override;

private:
    Program &m_program;
    qint16 ProfilePage = 0;
    std::array<Label *, 45> m_labels{};
    std::array<CommandButton *, 18> m_commands{};
};
