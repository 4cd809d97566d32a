// SPDX-License-Identifier: MIT
// The Qt Widgets counterpart of bench_classic_controls: the same 200 controls
// as stock widgets (QCheckBox, QRadioButton, a raised QFrame with a label, a
// QGroupBox of two radio buttons, a sunken QLabel, a QFrame box, an ellipse
// painted by a small QWidget, a checkable QToolButton, a QPushButton with an
// icon and a tristate QCheckBox), made, shown, rendered once and freed.
// Prints the median of N runs in milliseconds.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class Ellipse : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        P.setPen(Qt::black);
        P.setBrush(Qt::yellow);
        P.drawEllipse(rect().adjusted(0, 0, -1, -1));
    }
};

double BuildShowRender() {
    const auto T0 = std::chrono::steady_clock::now();
    auto Form = std::make_unique<QWidget>();
    Form->resize(1200, 780);
    auto* Tools = new QButtonGroup(Form.get());
    for (int I = 0; I < 200; ++I) {
        const int X = 8 + (I % 10) * 118, Y = 8 + (I / 10) * 38;
        QWidget* W = nullptr;
        switch (I % 10) {
        case 0: {
            auto* B = new QCheckBox(QString("Check %1").arg(I), Form.get());
            B->setChecked(I % 20 == 0);
            W = B;
            break;
        }
        case 1: W = new QRadioButton(QString("Radio %1").arg(I), Form.get()); break;
        case 2: {
            auto* F = new QFrame(Form.get());
            F->setFrameStyle(QFrame::Panel | QFrame::Raised);
            auto* L = new QLabel(QString("Panel %1").arg(I), F);
            L->setAlignment(Qt::AlignCenter);
            auto* Lay = new QHBoxLayout(F);
            Lay->setContentsMargins(1, 1, 1, 1);
            Lay->addWidget(L);
            W = F;
            break;
        }
        case 3: {
            auto* G = new QGroupBox("Group", Form.get());
            auto* Lay = new QHBoxLayout(G);
            auto* One = new QRadioButton("One", G);
            One->setChecked(true);
            Lay->addWidget(One);
            Lay->addWidget(new QRadioButton("Two", G));
            W = G;
            break;
        }
        case 4: {
            auto* L = new QLabel(QString("Static %1").arg(I), Form.get());
            L->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            W = L;
            break;
        }
        case 5: {
            auto* F = new QFrame(Form.get());
            F->setFrameStyle(QFrame::Box | QFrame::Sunken);
            W = F;
            break;
        }
        case 6: W = new Ellipse(Form.get()); break;
        case 7: {
            auto* T = new QToolButton(Form.get());
            T->setText("S");
            T->setCheckable(true);
            Tools->addButton(T);
            W = T;
            break;
        }
        case 8: {
            auto* B =
                new QPushButton(Form->style()->standardIcon(QStyle::SP_DialogOkButton), "OK", Form.get());
            B->setDefault(true);
            W = B;
            break;
        }
        case 9: {
            auto* B = new QCheckBox(QString("Another %1").arg(I), Form.get());
            B->setTristate(true);
            B->setCheckState(Qt::PartiallyChecked);
            W = B;
            break;
        }
        }
        W->setGeometry(X, Y, 110, 34);
    }
    Form->show();
    QImage Image(Form->size(), QImage::Format_ARGB32_Premultiplied);
    Form->render(&Image);
    Form.reset();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
}

} // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    BuildShowRender(); // warm the style, fonts and icon caches as a running program has them
    std::vector<double> Times;
    for (int I = 0; I < Runs; ++I)
        Times.push_back(BuildShowRender());
    std::sort(Times.begin(), Times.end());
    std::printf("qt_create_show_200_ms %.3f\n", Times[Times.size() / 2]);
    return 0;
}
