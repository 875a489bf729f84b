#pragma once
// What every detail window (a row under a document shown above it) shares below its key block:
// a separator, the grid of its fields, the seven buttons with their actions, the writes of one
// row under the hourglass (include, change over the row as read, delete said when nothing was
// there) and "&Fim" after the closing check.
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "frame/FormWindow.h"
#include "frame/document/DocumentTable.h"

class QGridLayout;

namespace vexqz {

class FlexGrid;

// The cells of a document grid's row as the grid shows them (the row selected); nothing for a
// row out of range or blank in its first column.
std::optional<QStringList> celulasDaLinha(FlexGrid* grade, int linha);

class JanelaDetalhe : public FormWindow {
    Q_OBJECT
public:
    explicit JanelaDetalhe(QWidget* parent = nullptr);

    virtual bool validaTudo() = 0;
    virtual void inclui() = 0;
    virtual void altera() = 0;
    virtual void exclui() = 0;
    virtual void limpa() = 0;
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void fim();

    QPushButton *cmdIncluir = nullptr, *cmdAlterar = nullptr, *cmdExcluir = nullptr, *cmdLimpar = nullptr,
                *cmdFim = nullptr, *cmdAnterior = nullptr, *cmdProximo = nullptr;

protected:
    // The separator, the fields' grid (corpo) and the buttons with the hint line under raiz; in
    // the bar "&Excluir" stands before "&Alterar" when excluirAntes.
    void criaCorpo(QVBoxLayout* raiz, bool excluirAntes);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);

    // The field that gets the focus after a write.
    virtual QWidget* focoAposGravar() const = 0;
    virtual void navega(bool proximo) = 0;
    // The closing check of "&Fim".
    virtual void verificaFim() {}

    // A write after validaTudo, under the hourglass with the maintenance buttons off; a failure
    // is told (reportDatabaseError).
    void grava(const std::function<void()>& gravacao);
    // The delete of the row of tabela under the key chave gives (none: nothing done), checked
    // against the row as read (excluiDocumento). Then the window is cleared, unless the row
    // was found changed by another station and is shown again.
    void apaga(const DocumentTable& tabela, const std::function<std::optional<QVariantList>()>& chave);

    QGridLayout* corpo = nullptr;
};

}  // namespace vexqz
