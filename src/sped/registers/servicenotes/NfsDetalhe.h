#pragma once
// The one pattern of the service-note detail windows (lines, import operations, process
// references, complementary texts): the note key copied in and locked, a detail key that
// decides between a new and a stored row, validate-all before a write, include, change,
// delete, browse within the note with wrap-around, clear, and the return to the note window on
// every way out (its window and menu entry enabled, its grids refilled).
#include <QSqlRecord>

#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

class QGridLayout;

namespace vexqz {

class NfsDetalhe : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit NfsDetalhe(QWidget* parent = nullptr);

    // Copies the note (key and descriptions) in.
    void defineNota(const ChaveNotaServico& chave, const QString& descUnidade, const QString& descParticipante);
    // The cells of the double-clicked grid row, as the grid shows them.
    virtual void preencheDaGrade(const QStringList& celulas) = 0;
    virtual QLineEdit* campoChave() const = 0;

    ChaveNotaServico chaveNota() const { return m_chave; }
    bool validaChave();
    virtual bool validaTudo() = 0;
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void fim();

    QLineEdit *txtUnidade, *txtCodParticipante, *txtNumeroNota, *txtSerie, *xTipoNota;
    QLabel *lblDescUnidade, *lblDescParticipante;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdLimpar, *cmdFim, *cmdAnterior, *cmdProximo;

protected:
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
    // The key as the field shows it (the payment date shows DD/MM/YYYY of a stored YYYYMMDD).
    virtual void mostraChave(const QString& armazenada) { campoChave()->setText(armazenada); }
    // The values of the detail's other columns, in the order of its table's configuration.
    virtual QVariantList valores() const = 0;
    virtual void limpaCampos() = 0;
    // "&Fim" before closing (the line and import-operation sum warnings).
    virtual void verificaFim() {}

    // The sum check of the note's details against its totals (DivergeTotaisNotaServico).
    bool excede(const QString& chaveSoma, const QString& detalhe, Valor valor) const;
    void focoRecebido(QWidget* campo) override;
    void montaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    QVariantList chaveCompleta(const QString& detalhe) const;
    void lembra(const QSqlRecord& r, const QString& detalhe);
    QString condicaoCompleta() const;
    // The key as it stands after the last check (the browse and the writes use it).
    QString m_chaveValidada;

    QGridLayout* corpo = nullptr;
    ChaveNotaServico m_chave;
    std::optional<QSqlRecord> m_lido;
    QVariantList m_lidoChave;

private:
    void navega(bool proximo);
};

}  // namespace vexqz
