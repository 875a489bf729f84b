#include "reinf/cprb/SuporteCprb.h"

#include "common/ErrorReport.h"

namespace vexqz::reinf {

bool contaParaExclusao(QWidget* janela, const std::function<int()>& conta, int& total) {
    // Whatever kept the count from being read, the user learns that nothing was deleted.
    static const ErrorMessages contagem{kMsgContagemFalhou, kMsgContagemFalhou, kMsgContagemFalhou,
                                        Unexpected::GoesOn, kMsgContagemFalhou};
    try {
        total = conta();
        return true;
    } catch (const DatabaseError& e) {
        reportDatabaseError(janela, e, contagem);
        return false;
    }
}

}  // namespace vexqz::reinf
