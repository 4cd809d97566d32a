// SPDX-License-Identifier: MIT
// N QLineEdit children of one widget in a square grid of 32 x 20 cells, made,
// shown and rendered once into an image: the same form as bench_scaling's
// BM_ReadAndShowFlat side by side, built the way a Qt program would build it.
// Prints the median of RUNS runs in milliseconds and per control.
//
//   QT_QPA_PLATFORM=offscreen qt_many_edits [N [RUNS]]
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QApplication app(argc, argv);
    int columns = 1;
    while (columns * columns < n)
        ++columns;
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        auto form = std::make_unique<QWidget>();
        form->resize(columns * 32, (n + columns - 1) / columns * 20);
        for (int i = 0; i < n; ++i) {
            auto* e = new QLineEdit(form.get());
            e->setGeometry(i % columns * 32, i / columns * 20, 30, 19);
        }
        form->show();
        QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
        form->render(&image);
        app.processEvents();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("controls %d\nmedian_ms %.1f\nper_control_us %.2f\n", n, median, median * 1000.0 / n);
    return 0;
}
