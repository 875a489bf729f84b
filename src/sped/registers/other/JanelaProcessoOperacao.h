#pragma once
// The processes (or concession acts) an operation refers to: the operation's key shown locked
// above, the process number and its origin; include, change, delete and browse within the
// operation. A register lays out its key rows and reaches its process table through the hooks.
#include <QSize>
#include <QSqlRecord>
#include <optional>

#include "frame/FormWindow.h"
#include "frame/document/DocumentTable.h"


class QComboBox;
class QGridLayout;

namespace vexqz::outras {

class JanelaProcessoOperacao : public FormWindow {
    Q_OBJECT
public:
    struct Config {
        QString nomeOrigem;          // object names of the origin list and its caption
        QString nomeRotuloOrigem;
        QString colunaOrigem;        // the stored origin's column
        QString mensagemNaoEncontrada;
        int colunasSeparador = 3;    // the key rows' width in grid columns
        int colunasNumero = 1;       // the process number's
        bool botoesEmOrdem = false;  // browse first in the row, but last by Tab, after "&Fim"
        QSize tamanho{760, 340};
    };

    static QString titulo() { return QStringLiteral("Informação Complementar - Processo Referenciado"); }

    // A grid row of the register: its process number and origin text.
    void preencheDaGrade(const QString& numero, const QString& origem);

    bool validaNumero();
    bool validaOrigem();
    bool validaTudo();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }

    QLineEdit* txtNumeroProc;
    QLabel* lblNumeroProc;
    QComboBox* cboOrigemProcesso;
    QPushButton *cmdAnterior, *cmdProximo, *cmdIncluir, *cmdExcluir, *cmdAlterar, *cmdLimpar, *cmdFim;

protected:
    JanelaProcessoOperacao(Config config, QWidget* parent);

    // The operation's processes (database errors are thrown).
    virtual std::optional<QSqlRecord> leProcesso(const QString& numero) const = 0;
    // The processes' table (its one column after the key: the origin) and the key of a
    // process of the operation: what an include, a change over the row as read and a delete write.
    virtual const DocumentTable& tabelaProcessos() const = 0;
    virtual QVariantList chaveProcesso(const QString& numero) const = 0;
    virtual std::optional<QSqlRecord> vizinho(const QString& numero, bool proximo) const = 0;

    // A field of the key, shown locked.
    QLineEdit* campoTravado(const QString& nome, int largura);
    // The rows of the key go into this grid from row 0; then montaProcesso from row linha adds the
    // separator, the process rows and the buttons.
    QGridLayout* gradeChave() const { return m_grade; }
    void montaProcesso(int linha);

    void focoRecebido(QWidget* campo) override;
    // The process under the number on screen shown again as it now stands, and kept as read.
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override { return cboOrigemProcesso; }

private:
    void navega(bool proximo);
    void mostra(const QSqlRecord& r);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);

    Config m_cfg;
    QVBoxLayout* m_raiz;
    QGridLayout* m_grade;
    QString m_origem;
};

}  // namespace vexqz::outras
