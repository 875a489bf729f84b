/*
 * Runs each event through the key and list helpers around Qt's own delivery: some act before it
 * and may consume the event, others follow it. An exception from any of these steps ends in an
 * error box, and notify() returns false.
 */
#include "frame/Application.h"

#include <QPointer>
#include <exception>

#include "common/ErrorReport.h"
#include "common/Texto.h"
#include "common/WaitCursor.h"
#include "platform/Database.h"
#include "platform/Keys.h"
#include "platform/TextFromStart.h"

namespace vexqz {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        takeTypedItem(receiver, event);
        // The first helper to return true ends the event: neither the later ones nor the receiver
        // get it.
        if (moveInsideList(receiver, event) || wheelOverList(receiver, event) || stepOption(receiver, event)) return true;
        // Handling an event may delete its receiver; the pointer then turns null and the steps
        // after delivery are skipped.
        const QPointer<QObject> alvo(receiver);
        bool handled = false;
        {
            // Lives for the delivery alone: the block closes before pressFocusedButton() looks at
            // the event.
            const EnterPassesDialog passes(receiver, event);
            handled = QApplication::notify(receiver, event);
        }
        if (alvo && pressFocusedButton(alvo, event)) return true;
        if (alvo) enterGroupOnChoice(alvo, event);
        if (alvo) showTextsFromStart(alvo, event);
        return handled;
    } catch (const DatabaseError& e) {
        // A database error no action caught still reads as the reporter tells it: a lost
        // connection in words, and the program goes on.
        reportDatabaseError(QApplication::activeWindow(), e, kErrorsGoOn);
    } catch (const std::exception& e) {
        WaitCursor::Pause pause;
        MostraErro(e);
    } catch (...) {
        WaitCursor::Pause pause;
        MostraErro(ErroExecucao{QStringLiteral("0"), QStringLiteral("Erro inesperado"), receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString()});
    }
    return false;
}

}  // namespace vexqz
