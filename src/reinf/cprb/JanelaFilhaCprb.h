#pragma once
// What the two sub-windows of a contribution row share (its adjustments and its suspension
// processes): the row handed over by the contribution window, shown at the top and never
// edited, and the button set of a register with browsing.
#include <QList>
#include <functional>

#include "reinf/ReinfGateway.h"
#include "reinf/ReinfWindow.h"

class QGridLayout;
class QVBoxLayout;

namespace vexqz::reinf {

// The contribution row as the contribution window holds it.
struct DetalheAberto {
    ChaveDetalheCprb chave;
    QString nomeUnidade, inicial, final_, nomeAtividade, aliquota;  // dates as DDMMYYYY, rate as shown
};

class JanelaFilhaCprb : public ReinfWindow {
    Q_OBJECT
public:
    explicit JanelaFilhaCprb(QWidget* parent = nullptr);

    void defineDetalhe(const DetalheAberto& d);
    const ChaveDetalheCprb& detalhe() const { return m_detalhe.chave; }

    QLineEdit *txtUnidade, *txtCodAtividade, *txtAliquota;
    MaskedEdit *txtInicial, *txtFinal;
    QLabel *lblDescUnidade, *lblDescCodAtividade;

protected:
    // The read-only block of the row and, below it, the grid the window fills with its fields.
    QGridLayout* montaCabecalho(QVBoxLayout* raiz);
    // The button row and the hint line, below a stretch.
    void montaRodape(QVBoxLayout* raiz, const QStringList& dicas);
    void defineBotoes(bool existe) override;
    // The window's row on screen (named once the checks ran), which a change or a delete writes.
    LinhaGravada linhaGravada() const override = 0;
    // The include or change of the window's row (checked against the row as read): the checks
    // first (valida), then the write under the hourglass; a change that finds no row, or a row
    // another station changed, is told. The focus goes to foco after a write that went through
    // or was refused; an error that ends the program leaves at once.
    void gravaLinha(bool inclusao, const std::function<bool()>& valida, const std::function<void()>& insere,
                    const std::function<int()>& altera, QWidget* foco);
    // The delete of the window's row (exclui answers the rows deleted) under the hourglass and
    // the same check; true when it was deleted. Fatal is set when an error ends the program
    // (the caller then leaves the window as it is).
    bool excluiLinha(const std::function<int()>& exclui, bool& fatal);
    // The row the last key look-up found (also in validation mode): a row handed over by the
    // contribution window is shown as stored and kept as the row read.
    std::optional<QSqlRecord> m_consultada;
    // The key on screen was looked up and the buttons follow it; a change of the key (not
    // the focus alone arriving on it) takes the buttons away until the next look-up, so a
    // line handed over by the contribution window keeps "&Alterar" when its window opens.
    bool m_chaveConferida = false;
    void chaveMudou();

    DetalheAberto m_detalhe;
};

}  // namespace vexqz::reinf
