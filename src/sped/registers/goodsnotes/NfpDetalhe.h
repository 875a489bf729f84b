#pragma once
// The one pattern of the goods-note detail windows (lines, import operations, process
// references, complementary texts): the note key copied in and locked, a detail key that
// decides between a new and a stored row, validate-all before a write, include, change,
// delete, browse within the note with wrap-around, clear, and the return to the note
// window on every way out (its window and menu entry enabled, its grids refilled).
#include <QPointer>
#include <QSqlRecord>

#include "sped/registers/goodsnotes/NfpSuporte.h"

class QGridLayout;

namespace vexqz {


// Shown when a change finds no stored row under the key on screen.
inline const QString kMsgChaveNaoEncontrada =
    QStringLiteral("Registro não encontrado para a chave informada, nada foi alterado. Verifique e corrija");

class NfpDetalhe : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit NfpDetalhe(QWidget* parent = nullptr);

    // Copies the note (key, descriptions, type, situation) in.
    void defineNota(const ChaveNota& chave, const QString& descUnidade, const QString& descParticipante,
                    const QString& descModelo, const QString& situacao);
    // The cells of the double-clicked grid row, as the grid shows them.
    virtual void preencheDaGrade(const QStringList& celulas) = 0;
    virtual QLineEdit* campoChave() const = 0;

    ChaveNota chaveNota() const { return m_chave; }
    bool validaChave();
    virtual bool validaTudo() = 0;
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void fim();

    QLineEdit *txtUnidade, *txtCodParticipante, *txtTipoDocumento, *txtNumeroNota, *txtSerie, *xTipoNota,
        *xSitDocumento;
    QLabel *lblDescUnidade, *lblDescParticipante, *lblDescTipoDocumento;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdLimpar, *cmdFim, *cmdAnterior, *cmdProximo;

protected:
    // The detail's table (its key: the note's seven columns and the detail's own).
    virtual const DocumentTable& tabelaDetalhe() const = 0;
    QString tabela() const { return tabelaDetalhe().config().table; }
    QString colunaChave() const { return tabelaDetalhe().config().key.last().name; }
    virtual QLabel* rotuloChave() const = 0;
    virtual QWidget* proximoAposChave() const = 0;
    virtual QString wrapAnterior() const = 0;
    virtual QString wrapProximo() const = 0;
    // Checks and normalises the typed key (the refusal shown); nothing when refused.
    virtual std::optional<QString> normalizaChave() = 0;
    // The key as the browse starts from it.
    virtual QString chaveDeNavegacao() = 0;
    // Extra check of a normalised key before the row is read (the complement's code table).
    virtual bool verificaChave(const QString&) { return true; }
    virtual void mostraRegistro(const QSqlRecord& r) = 0;
    // A row reached by the browse (the complement re-validates its code here).
    virtual void mostraNavegado(const QSqlRecord& r) { mostraRegistro(r); }
    // The values of the detail's other columns, in the order of its table's configuration.
    virtual QVariantList valores() const = 0;
    virtual void limpaCampos() = 0;
    // "&Fim" before closing (the line and import-operation sum warnings).
    virtual void verificaFim() {}

    void focoRecebido(QWidget* campo) override;
    void montaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    QVariantList chaveCompleta(const QString& detalhe) const;
    void lembra(const QSqlRecord& r, const QString& detalhe);
    QString condicaoCompleta() const;

    QGridLayout* corpo = nullptr;
    ChaveNota m_chave;
    // The row as the window last read it: a change writes only over that row.
    std::optional<QSqlRecord> m_lido;
    QVariantList m_lidoChave;
    QString m_chaveValidada;

private:
    void navega(bool proximo);
};

}  // namespace vexqz
