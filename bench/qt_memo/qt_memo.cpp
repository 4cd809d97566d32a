// SPDX-License-Identifier: MIT
// bench_memo's cases in a QPlainTextEdit of the same size: a key and a
// Backspace in the middle of a megabyte, Page Down and Page Up, and setting
// the whole text. After each key the event loop runs, so that Qt paints what
// the key changed into the window's backing store, as it does on a screen;
// with "grab" the whole widget is rendered instead, as the demo's peer does.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

QString MegabyteText() {
    std::string s;
    int n = 0;
    while (s.size() < 1000000)
        s += "Line " + std::to_string(n++) +
             ": the quick brown fox jumps over the lazy dog, again and again.\n";
    return QString::fromStdString(s);
}

void Key(QWidget* W, int Code, const QString& Text = QString()) {
    QKeyEvent press(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(W, &press);
    QKeyEvent release(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(W, &release);
}

double Microseconds(std::chrono::steady_clock::time_point From, long Count) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - From).count() / Count;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long rounds = argc > 1 ? std::atol(argv[1]) : 2000;
    const bool grab = argc > 2 && std::string(argv[2]) == "grab";
    const QString text = MegabyteText();
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(600, 400);
    edit.show();
    auto t0 = std::chrono::steady_clock::now();
    edit.setPlainText(text);
    edit.grab();
    std::printf("open_ms %.2f\n", Microseconds(t0, 1) / 1000.0);

    edit.setFocus();
    QTextCursor c = edit.textCursor();
    c.setPosition(text.size() / 2);
    edit.setTextCursor(c);
    edit.grab();
    QWidget* target = edit.viewport();
    long checksum = 0;
    auto Settle = [&] {
        if (grab)
            checksum += edit.grab().cacheKey() & 1;
        else
            QApplication::processEvents();
    };
    QApplication::processEvents();
    t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) {
        Key(target, Qt::Key_7, "7");
        Settle();
        Key(target, Qt::Key_Backspace);
        Settle();
    }
    std::printf("per_key_us %.2f\n", Microseconds(t0, 2 * rounds));
    t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) {
        Key(target, Qt::Key_PageDown);
        Settle();
        Key(target, Qt::Key_PageUp);
        Settle();
    }
    std::printf("per_page_us %.2f\n", Microseconds(t0, 2 * rounds));
    std::printf("same_text %d checksum %ld\n",
                edit.toPlainText() == text.left(text.size() - 1) || edit.toPlainText() == text, checksum);
    return 0;
}
