#pragma once
// Search of the host applications (GRLAAPLC): a double-click on an application writes its
// code into the field that asked and queues an Enter for it.
#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace vexqz {

class FlexGrid;

class frmGridAplicacao : public QDialog {
    Q_OBJECT
public:
    frmGridAplicacao(QWidget* parent, QLineEdit* alvo);

    static bool consulta(QWidget* parent, QLineEdit* alvo);

    void carrega();
    bool escolhe(int linha);
    FlexGrid* grid() const { return m_grid; }

private:
    QPointer<QLineEdit> m_alvo;
    FlexGrid* m_grid;
};

}  // namespace vexqz
