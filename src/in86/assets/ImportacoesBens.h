#pragma once
// The imports of the fixed-asset register: from the host asset module (frmMovQZPATBIer,
// which lists each asset it could not import with the reason) and from a text file
// (frmMovQZPATBItx, into the year typed).
#include "frame/ImportWindow.h"

class QListWidget;

namespace vexqz {

class frmMovQZPATBIer : public ImportWindow {
    Q_OBJECT
public:
    explicit frmMovQZPATBIer(QWidget* parent = nullptr);
    bool validaAno();
    void importar();
    QListWidget* ocorrencias() const { return m_lista; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_lista;
    MaskedEdit* m_ano;
};

QWidget* novoFrmMovQZPATBItx();

}  // namespace vexqz
