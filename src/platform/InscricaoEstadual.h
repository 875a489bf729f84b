#pragma once
// State registration (inscrição estadual) check of the 27 federation units, each by the
// check-digit rule its tax office publishes. It stands in for the outside checker the
// register windows called, with the same answer.
#include <QString>

namespace vexqz {

// Answers of the check.
inline constexpr int kInscricaoValida = 0;
inline constexpr int kInscricaoInvalida = 1;
inline constexpr int kInscricaoUfDesconhecida = 2;  // the check itself failed: no rule for that state

// The registration may carry its punctuation (".", "-", "/" and blanks are ignored). The word
// "ISENTO" (any case) is valid in every state: registers store it for partners without a
// registration. São Paulo's rural producers start with "P".
int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf);

}  // namespace vexqz
