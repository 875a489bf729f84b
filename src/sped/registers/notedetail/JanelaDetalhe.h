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

// A change over the row as the window read it (lido, read under lidoChave), key included: a
// key typed over the one read, or no reading at all, never writes over the row chave names
// (leAgora is no longer taken). A key not found and a row changed by another station are said
// over janela (the latter shown as stored now through mostra); lido follows what is stored.
void alteraSobreLido(QWidget* janela, std::optional<QSqlRecord>& lido, QVariantList& lidoChave,
                     const QVariantList& chave, bool leAgora, const std::function<std::optional<QSqlRecord>()>& le,
                     const std::function<DocumentTable::Change(const QSqlRecord&)>& altera,
                     const std::function<void(const QSqlRecord&)>& mostra);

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
    // The change of the row under chave over the row as read: nothing read under this key is
    // read now when leAgora, else it is a key not found; a row changed by another station is
    // said and shown as stored now (mostra); m_lido follows what is stored.
    void alteraLido(const DocumentTable& tabela, const QVariantList& chave, const QVariantList& valores,
                    bool leAgora, const std::function<void(const QSqlRecord&)>& mostra);
    // The delete of the row of tabela under the key chave gives (none: nothing done), in one
    // transaction; nothing deleted is said. Then the window is cleared.
    void apaga(const Table& tabela, const std::function<std::optional<Table::Key>()>& chave);

    QGridLayout* corpo = nullptr;
    // The row as the window last read it, and its key: a change writes only over that row.
    std::optional<QSqlRecord> m_lido;
    QVariantList m_lidoChave;
};

}  // namespace vexqz
