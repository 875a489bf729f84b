#include "frame/Application.h"

#include <exception>

#include "common/Texto.h"
#include "frame/WaitCursor.h"

namespace vexqz {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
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
