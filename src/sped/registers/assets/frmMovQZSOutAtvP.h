#pragma once
// The processes (or concession acts) an asset operation refers to (records F129 and F139):
// the operation's key shown read-only, the process number and its origin, include, change,
// delete and browse within the operation, and the return to the operation window however
// the window ends.
#include <QSqlRecord>

#include "sped/registers/assets/AssetOperationGateway.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QComboBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutAtvP : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutAtvP(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Informação Complementar - Processo Referenciado"); }

    // The operation, as the register window shows it (codes in the hidden labels, item texts
    // in the visible ones, date as DDMMYYYY).
    void defineOperacao(const AssetOperationKey& chave, const QString& descUnidade, const QString& descBCCred,
                        const QString& textoIndentBem, const QString& textoIndUtil, const QString& textoOrigem,
                        const QString& textoIndParc, const QString& dataDdmmyyyy, const QString& descSTribPIS,
                        const QString& descSTribCOFINS);
    // A grid row of the register: its process number and origin text.
    void preencheDaGrade(const QString& numero, const QString& origem);
    AssetOperationKey chave() const { return m_chave; }

    bool validaNumero();
    bool validaOrigem();
    bool validaTudo();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }

    QLineEdit *txtUnidade, *txtCodBCCred, *txtSTribPIS, *txtPercPIS, *txtSTribCOFINS, *txtPercCOFINS, *txtNumeroProc;
    MaskedEdit *txtDataOper, *txtPeriodicidade;
    QLabel *lblDescUnidade, *lblDescCodBCCred, *txtIndentBem, *txtIndUtil, *txtOrigem, *txtIndParcAAprop,
        *lblDescSTribPIS, *lblDescSTribCOFINS, *lblNumeroProc;
    QLabel *xIndentBem, *xIndUtil, *xOrigem, *xIndParcAAprop;
    QComboBox* txtOrigemP;
    QPushButton *cmdAnterior, *cmdProximo, *cmdIncluir, *cmdExcluir, *cmdAlterar, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    void navega(bool proximo);
    void mostra(const QSqlRecord& r);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);

    AssetOperationKey m_chave;
    QString m_origem;
};

}  // namespace vexqz
