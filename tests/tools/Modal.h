#pragma once
// Tests drive modal windows from a timer: the action runs once the window is up, and a
// window still open after three seconds is rejected, so a failing test never hangs.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// Answers the polling timer; deleting it cancels an action that is no longer wanted.
template <class T>
QPointer<QTimer> quandoModal(std::function<void(T*)> acao) {
    auto* timer = new QTimer;
    auto passos = std::make_shared<int>(0);
    auto feito = std::make_shared<bool>(false);
    auto alvo = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, [timer, passos, feito, alvo, acao] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!*feito && w && w->isVisible()) {
            *feito = true;
            *alvo = w;
            acao(w);
        } else if (*feito && (!*alvo || !(*alvo)->isVisible())) {
            timer->stop();
            timer->deleteLater();
        } else if (++*passos > 300) {
            timer->stop();
            timer->deleteLater();
            QWidget* preso = *feito ? alvo->data() : QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QDialog*>(preso)) d->reject();
        }
    });
    timer->start(10);
    return timer;
}


