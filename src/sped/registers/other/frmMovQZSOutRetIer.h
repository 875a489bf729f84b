#pragma once
// The import of the contribution withheld at source from the host's receivables of one unit
// and period, for a partner range and one kind of participant (CNPJ or CPF).
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherImports.h"

class QComboBox;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutRetIer : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutRetIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Contribuição Retida na Fonte"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaCondDecl();
    bool validaNatReceita();
    bool validaTudo();
    ParametrosRetencoes parametros() const;
    void importa();
    void limpa();

    QLineEdit *txtUnidade, *txtTipoEmpresaInicial, *txtTipoEmpresaFinal, *txtCodigoEmpresaInicial,
        *txtCodigoEmpresaFinal;
    MaskedEdit *txtInicial, *txtFinal;
    QRadioButton *optJuridica, *optFisica;
    QComboBox *txtIndCondDecl, *txtOrigem;
    QLabel* lblDescUnidade;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    QString m_condDecl, m_natReceita;
};

}  // namespace vexqz
