// The yardstick for start-up and memory: the least a Qt Widgets program needs to
// show one window of the questionnaire's size with one Arabic label.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("بسم الله الرحمن الرحيم"));
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setAlignment(Qt::AlignCenter);
    window.setFont(QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold));
    window.setFixedSize(638, 470);
    window.show();
    return app.exec();
}
