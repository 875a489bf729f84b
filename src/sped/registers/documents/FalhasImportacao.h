#pragma once
// The closing message of an import whose writes failed: said once at the end of the run, the
// documents not written listed with the cause of each (the first ones; the rest counted), so a
// run over a refusing database shows one box instead of one per document.
#include <QStringList>

#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz::docs {

inline QString mensagemFalhas(const QString& cabecalho, const QStringList& falhas, int mostradas = 20) {
    QStringList linhas{cabecalho};
    for (int i = 0; i < falhas.size() && i < mostradas; ++i) linhas << falhas.at(i);
    if (falhas.size() > mostradas) linhas << QStringLiteral("... e mais %1.").arg(falhas.size() - mostradas);
    return linhas.join(QLatin1Char('\n'));
}

// One line of that list: the document as the user knows it and what the database said (the
// driver's text on one line, so each document keeps one line of the list).
inline QString falhaGravacao(const QString& documento, const DatabaseError& e) {
    return documento + QStringLiteral(": ") + e.userMessage().simplified();
}

// The end of a run: when any document was refused, one warning, cabecalho (its count as %1)
// over the list. Nothing when every write went through.
inline void avisaFalhas(QWidget* janela, const QString& cabecalho, const QStringList& falhas) {
    if (!falhas.isEmpty()) avisa(mensagemFalhas(cabecalho.arg(falhas.size()), falhas), janela);
}

}  // namespace vexqz::docs
