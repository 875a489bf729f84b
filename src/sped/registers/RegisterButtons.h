#pragma once
// The register buttons of a window to its own actions: Incluir, Alterar, Excluir, Limpar and
// the browsing pair to inclui, altera, exclui, limpa, anterior and proximo, Fim to close.
#include <QPushButton>

namespace vexqz {

template <class Janela>
void connectRegisterButtons(Janela* w) {
    QObject::connect(w->cmdIncluir, &QPushButton::clicked, w, [w] { w->inclui(); });
    QObject::connect(w->cmdAlterar, &QPushButton::clicked, w, [w] { w->altera(); });
    QObject::connect(w->cmdExcluir, &QPushButton::clicked, w, [w] { w->exclui(); });
    QObject::connect(w->cmdLimpar, &QPushButton::clicked, w, [w] { w->limpa(); });
    QObject::connect(w->cmdAnterior, &QPushButton::clicked, w, [w] { w->anterior(); });
    QObject::connect(w->cmdProximo, &QPushButton::clicked, w, [w] { w->proximo(); });
    QObject::connect(w->cmdFim, &QPushButton::clicked, w, [w] { w->close(); });
}

}  // namespace vexqz
