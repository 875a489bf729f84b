#pragma once
// The closing date of each financial module of one company (PARAMMODDATAF): accounts
// receivable, accounts payable, bank movements and fixed assets. A sub-window of the
// company's accounting information.
#include <QHash>
#include <QPointer>

#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabModDataF : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabModDataF(QWidget* opener);

    bool validacaoPreGravacao() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void limpar() override;
    void carregaLinhas();

protected:
    void recarregaRegistro() override { carregaLinhas(); }
    // The closing date of the module the frame is writing (gravaModulo()).
    QList<QPair<QString, QVariant>> valoresGravacao() override;

private:
    // The modules' rows, each named for the frame's writes with its row as read (lidosApenas:
    // only the modules that had a row).
    QList<RowSlot> modulos(bool lidosApenas);

    QPointer<QWidget> m_abridor;
    QString m_empresa;
    QString m_campo;
    // Each module's row as this window read it, for the check that a change does not put
    // back what another station saved since.
    QHash<QString, QSqlRecord> m_lidos;
};

}  // namespace vexqz
