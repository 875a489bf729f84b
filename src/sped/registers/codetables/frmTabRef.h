#pragma once
// DIRF retention codes in the host table CODRECFED (rows of Tipo 'DIRF'), by group:
// payments to legal persons (PJ, option "CNPJ") or to natural persons (PF, option "CPF").
// Codes are kept as 4 digits zero-filled on the left ("561" is stored as "0561"), the form
// DescricaoRetencaoDirf and the participant register look up.
#include "frame/CodeTableWindow.h"

class QRadioButton;

namespace vexqz {

class frmTabRef : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabRef(QWidget* parent = nullptr);

    // "PJ" or "PF", by the selected option.
    QString grupo() const;
    void selecionaGrupo(const QString& grupo);

    void anterior() override;
    void proximo() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    bool validacaoExtra() override;
    QList<Guard> guardas() override;
    void limpaCampos() override;

private:
    QRadioButton* m_cnpj = nullptr;
    QRadioButton* m_cpf = nullptr;
};

}  // namespace vexqz
