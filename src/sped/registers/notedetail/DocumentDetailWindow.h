#pragma once
// The one pattern of the note detail windows (lines, import operations, process references,
// complementary texts) of goods and service notes: the note key copied in and locked, a detail
// key that decides between a new and a stored row, validate-all before a write, include,
// change, delete, browse within the note with wrap-around, clear, and the return to the note
// window on every way out (its window and menu entry enabled, its grids refilled).
#include <QSqlRecord>

#include "common/ErrorReport.h"
#include "sped/registers/notedetail/JanelaDetalhe.h"

class QGridLayout;

namespace vexqz {

class DocumentTable;

// Shown when a change or a delete finds no stored row under the key on screen.

// What differs between the kinds of note in the locked header of their detail windows, and
// between the windows in their button row.
struct DetailHeaderLayout {
    // The document model (with its description) and the hidden situation: goods notes only.
    bool modelo = false;
    QString rotuloNumero;
    int larguraNumero = 0, mostraNumero = 0;
    int larguraSerie = 0, mostraSerie = 0;
    int larguraTipoNota = 0;
    // Normalises the key field itself to the typed key once it is accepted ("7" shows "007").
    bool reescreveChave = false;
    // "&Excluir" stands before "&Alterar" in the button row.
    bool excluirAntes = false;
    // The note's key, locked, is reached by Tab after the buttons (read, never typed).
    bool chaveAposBotoes = false;
};

// The same layout with "&Excluir" before "&Alterar".
inline DetailHeaderLayout excluirAntesDeAlterar(DetailHeaderLayout layout) {
    layout.excluirAntes = true;
    return layout;
}

// The same layout with the locked key reached by Tab after the buttons.
inline DetailHeaderLayout chaveAposBotoes(DetailHeaderLayout layout) {
    layout.chaveAposBotoes = true;
    return layout;
}

// The note a detail window works under, as its header shows it.
struct DetailNote {
    // The note's key values and the condition that selects them (their columns lead the
    // detail table's key).
    QVariantList chave;
    QString condicao;
    QString unidade, descUnidade, participante, descParticipante, modelo, descModelo, numero, serie,
        tipoNota, situacao;
};

class DocumentDetailWindow : public JanelaDetalhe {
    Q_OBJECT
public:
    explicit DocumentDetailWindow(const DetailHeaderLayout& layout, QWidget* parent = nullptr);

    // Copies the note (key, descriptions, type, situation) in.
    void defineNota(const DetailNote& nota);
    // The cells of the double-clicked grid row, as the grid shows them.
    virtual void preencheDaGrade(const QStringList& celulas) = 0;
    virtual QLineEdit* campoChave() const = 0;

    bool validaChave();
    void inclui() override;
    void altera() override;
    void exclui() override;
    void limpa() override;

    QLineEdit *txtUnidade, *txtCodParticipante, *txtNumeroNota, *txtSerie, *xTipoNota;
    QLabel *lblDescUnidade, *lblDescParticipante;
    // Goods notes only (null otherwise).
    QLineEdit *txtTipoDocumento = nullptr, *xSitDocumento = nullptr;
    QLabel* lblDescTipoDocumento = nullptr;

protected:
    // The detail's table (its key: the note's columns and the detail's own).
    virtual const DocumentTable& tabelaDetalhe() const = 0;
    QString tabela() const;
    QString colunaChave() const;
    virtual QLabel* rotuloChave() const = 0;
    virtual QWidget* proximoAposChave() const = 0;
    virtual QString wrapAnterior() const = 0;
    virtual QString wrapProximo() const = 0;
    // False: browsing past either end changes nothing on screen.
    virtual bool voltaNaNavegacao() const { return true; }
    // Checks and normalises the typed key (the refusal shown); nothing when refused.
    virtual std::optional<QString> normalizaChave() = 0;
    // The key as the browse starts from it.
    virtual QString chaveDeNavegacao() = 0;
    // Extra check of a normalised key before the row is read (the complement's code table).
    virtual bool verificaChave(const QString&) { return true; }
    virtual void mostraRegistro(const QSqlRecord& r) = 0;
    // A row reached by the browse (the complement re-validates its code here).
    virtual void mostraNavegado(const QSqlRecord& r) { mostraRegistro(r); }
    // The key as the field shows it (the payment date shows DD/MM/YYYY of a stored YYYYMMDD).
    virtual void mostraChave(const QString& armazenada) { campoChave()->setText(armazenada); }
    // The values of the detail's other columns, in the order of its table's configuration.
    virtual QVariantList valores() const = 0;
    virtual void limpaCampos() = 0;

    void showEvent(QShowEvent* event) override;
    void focoRecebido(QWidget* campo) override;
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override { return proximoAposChave(); }
    QWidget* focoAposGravar() const override { return campoChave(); }
    void navega(bool proximo) override;
    void montaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir);
    QVariantList chaveCompleta(const QString& detalhe) const;
    QString condicaoCompleta() const;
    // The note's key values, in the order of its key columns.
    const QVariantList& chaveDaNota() const { return m_nota.chave; }

    // The key as it stands after the last check (the browse and the writes use it).
    QString m_chaveValidada;

private:
    DetailHeaderLayout m_layout;
    DetailNote m_nota;
    bool m_chaveEncadeada = false;
};

}  // namespace vexqz
