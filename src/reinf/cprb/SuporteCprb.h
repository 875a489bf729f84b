#pragma once
// What the CPRB register windows of the Reinf area share around the database: the count
// a cascading delete asks about (a count that cannot be read refuses the delete instead of
// counting nothing).
#include <QWidget>
#include <functional>

#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz::reinf {

inline const QString kMsgContagemFalhou =
    QStringLiteral("Não foi possível verificar os lançamentos cadastrados, nenhum registro foi excluído.");

// Runs conta; when it fails the user is told and the answer is false (nothing to delete).
bool contaParaExclusao(QWidget* janela, const std::function<int()>& conta, int& total);

}  // namespace vexqz::reinf
