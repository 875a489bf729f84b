#include "reinf/cprb/SuporteCprb.h"

#include "common/WaitCursor.h"

namespace vexqz::reinf {

bool contaParaExclusao(QWidget* janela, const std::function<int()>& conta, int& total) {
    try {
        total = conta();
        return true;
    } catch (const DatabaseError& e) {
        WaitCursor::Pause p;
        DialogService::instance().message(janela, kMsgContagemFalhou + QStringLiteral("\n") + e.userMessage(),
                                          MsgIcon::Warning);
        return false;
    }
}

}  // namespace vexqz::reinf
