#pragma once
// The import of the contribution withheld at source from the host's receivables of one unit
// and period, for a partner range and one kind of participant (CNPJ or CPF).
#include "sped/registers/other/JanelaImportacaoOperacoes.h"
#include "sped/registers/other/OtherImports.h"

class QComboBox;
class QRadioButton;

namespace vexqz {

class frmMovQZSOutRetIer : public outras::JanelaImportacaoOperacoes {
    Q_OBJECT
public:
    explicit frmMovQZSOutRetIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Contribuição Retida na Fonte"); }

    bool validaCondDecl();
    bool validaNatReceita();
    bool validaTudo() override;
    ParametrosRetencoes parametros() const;

    QRadioButton *optJuridica, *optFisica;
    QComboBox *txtIndCondDecl, *txtOrigem;

protected:
    void executa() override;
    void limpaProprios() override;

private:
    QString m_condDecl, m_natReceita;
};

}  // namespace vexqz
