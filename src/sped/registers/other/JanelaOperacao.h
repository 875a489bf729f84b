#pragma once
// The register of operations keyed by unit and date (the other operations, the fixed-asset credits
// and the withholdings): the look-up once the key is complete, include, change over the row as
// read, delete (with the processes), browse in key order, the process grid whose double-click opens
// the process window, and the import and batch-delete windows. A register builds its fields, keeps
// its field rules and reaches its table through the hooks; the buttons, the grid and their plumbing
// are here. A register without processes creates no grid and leaves the process hooks alone.
#include <QGridLayout>
#include <QSqlRecord>
#include <QVariantList>
#include <QVector>
#include <initializer_list>
#include <optional>
#include <utility>

#include "frame/document/DocumentTable.h"
#include "sped/registers/other/JanelaOutras.h"

namespace vexqz {

class FlexGrid;
class MaskedEdit;

namespace outras {

class JanelaProcessoOperacao;

class JanelaOperacao : public JanelaOutras {
    Q_OBJECT
public:
    struct Config {
        QString perguntaProcessos{};  // asked before deleting an operation that has processes (when it has any)
        QString dicaIncluir, dicaAlterar, dicaExcluir;
        QString mensagemNaoEncontrada;  // a change or delete found no row under the key
    };

    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    // The processes' grid reloaded; reached at a run's pulse, once the run has ended.
    void carregaGrade();
    // The grid's double-click; linha -1 (or an empty row) opens the window for a new process.
    QWidget* abreProcesso(int linha);
    QWidget* abreImportacao();
    QWidget* abreExclusaoLote();
    // A sub-window's return: "Voltei" into txtPChave and the focus on cmdLimpar, which reloads the grid.
    void retorno();

    virtual bool validaDataOper() = 0;
    virtual bool validaTudo() = 0;
    virtual void mostraOperacao(const QSqlRecord& r) = 0;

    QLineEdit *txtUnidade = nullptr, *txtPChave = nullptr;
    MaskedEdit* txtDataOper = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdAlterar = nullptr, *cmdExcluir = nullptr, *cmdExcluirLote = nullptr,
                *cmdLimpar = nullptr, *cmdFim = nullptr, *cmdProximo = nullptr, *cmdAnterior = nullptr,
                *cmdImportar = nullptr;
    FlexGrid* grdProcRefNFS = nullptr;
    // The account, cost-centre and complementary-description rows that end the fields of the
    // asset and other-operation registers (none in the withholdings').
    QLineEdit *txtCodigoConta = nullptr, *txtCentroCusto = nullptr, *txtObservacao = nullptr;
    QLabel *txtDescricaoConta = nullptr, *txtDescricaoCC = nullptr;

protected:
    JanelaOperacao(Config config, QWidget* parent);

    // The register's table, under the key the fields hold. Database errors are thrown.
    virtual QVariantList chaveNaTela() const = 0;                 // the key's parameters
    virtual QVariantList chaveDe(const QSqlRecord& r) const = 0;  // a stored row's
    virtual std::optional<QSqlRecord> leOperacao() const = 0;
    // The register's table (its details deleted with the operation) and the values of its
    // columns after the key as the fields hold them: what an include, a change over the row
    // as read and a delete write.
    virtual const DocumentTable& tabelaOperacao() const = 0;
    virtual QVariantList valoresOperacao() const = 0;
    virtual int contaProcessos() const { return 0; }
    // The operation under the key on screen shown again as it now stands, and kept as read.
    void recarregaLinha() override;
    LinhaGravada linhaGravada() const override { return linhaDe(tabelaOperacao(), chaveNaTela()); }
    virtual std::optional<QSqlRecord> vizinha(bool proximo) const = 0;
    // Number and origin text of the processes the grid lists.
    virtual QVector<std::pair<QString, QString>> processos() const { return {}; }

    // The fields back to a new operation (labels, texts, zeros).
    virtual void limpaCampos() = 0;
    // Before a browse: the key fields in their stored form.
    virtual void preparaNavegacao() {}
    // No operation at all: the far end of the key into the fields.
    virtual void semOperacao(bool proximo) = 0;
    // After a browse, before the grid reloads.
    virtual void aposNavegacao() {}
    virtual JanelaProcessoOperacao* novaJanelaProcesso() { return nullptr; }
    virtual QWidget* novaImportacao() = 0;
    virtual QWidget* novaExclusaoLote() = 0;

    // The buttons, created in the order given (the tab order follows it), with their hints and
    // actions.
    void criaBotoes(std::initializer_list<QPushButton* JanelaOperacao::*> ordem);
    // The caption and the process grid below the fields.
    void criaGrade(QVBoxLayout* raiz, const QString& nomeRotulo);
    // The account rows: created (where the register creates its fields, for the tab order), laid
    // out from row `linha` on (the description's caption named nomeRotuloDescricao), and their two
    // codes registered (the description's hint and check are the register's own).
    void criaCamposConta();
    void poeCamposConta(QGridLayout* g, int& linha, const QString& nomeRotuloDescricao);
    void registraCamposConta();
    bool validaCodigoConta();
    bool validaCentroCusto();
    // The date's hint, Enter running validaDataOper and F2 the calendar.
    void registraDataOper(const QString& dica);
    // The date typed with a two-digit year gets its century; the grid's first load; the size.
    void concluiConstrucao(int largura, int altura);
    // The operation under the complete key: the buttons for it, and in interactive mode its
    // values and processes. False after a database error (the program is ending).
    bool procuraOperacao();
    // Hints and browse state on entering a key field; the reload after a sub-window's return.
    void entraCampoChave(QWidget* campo, int indice, const std::function<void(int)>& desligaRotulos);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);

    void teclaJanela(int tecla) override;

    // Where the focus goes after an include.
    QWidget* m_focoAposInclusao = nullptr;

private:
    void preencheGrade();
    void navega(bool proximo);

    Config m_cfg;
};

}  // namespace outras
}  // namespace vexqz
