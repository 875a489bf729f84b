#include "tools/frmGridAplicacao.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/LookupSupport.h"

namespace vexqz {

frmGridAplicacao::frmGridAplicacao(QWidget* parent, QLineEdit* alvo) : QDialog(parent), m_alvo(alvo) {
    setObjectName(QStringLiteral("frmGridAplicação"));
    setWindowTitle(QStringLiteral("Consulta para Selecionar Aplicação"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* dica = new QLabel(QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."));
    dica->setObjectName(QStringLiteral("lblComentário"));
    layout->addWidget(dica);
    m_grid = adicionaGradeConsulta(this, layout, {QStringLiteral("Aplicação"), QStringLiteral("Descrição")}, [this](int linha) { escolhe(linha); });
    adicionaCancelar(this, layout);
    resize(560, 420);
    carrega();
}

bool frmGridAplicacao::consulta(QWidget* parent, QLineEdit* alvo) {
    frmGridAplicacao janela(parent, alvo);
    return janela.exec() == QDialog::Accepted;
}

void frmGridAplicacao::carrega() {
    m_grid->clearRows();
    try {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT AAPLC_CODIGO, AAPLC_DESCRICAO FROM GRLAAPLC ORDER BY AAPLC_CODIGO"));
        carregaGrid(m_grid, q, [](const QSqlQuery& r) {
            return QStringList{aparaDireita(r.value(0).toString()), aparaDireita(r.value(1).toString())};
        }, this);
    } catch (const DatabaseError& e) {
        MostraErro(e, QStringLiteral("Consulta de aplicações"));
    }
    m_grid->ajustaColuna(0);
    if (m_grid->rows() > 0) m_grid->setCurrentRow(0);
}

bool frmGridAplicacao::escolhe(int linha) {
    if (linha < 0 || linha >= m_grid->rows()) return false;
    const QString codigo = m_grid->textMatrix(linha, 0);
    if (codigo.trimmed().isEmpty()) return false;
    respondeCampo(m_alvo, codigo);
    accept();
    return true;
}

}  // namespace vexqz
