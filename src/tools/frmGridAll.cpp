/*
 * Lists the code and name rows of a query and hands the chosen code to the field that asked. What
 * differs between look-ups sits in a Lista, filled from the session by the first constructor or
 * given by the caller to the second. The query runs during construction, so the session's SQL and
 * title must be set beforehand. Double-click and Enter both end in escolhe, which accepts the
 * dialog, and consulta reports that as true.
 */
#include "tools/frmGridAll.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/LookupSupport.h"

namespace vexqz {

// The session's texts are copied into the Lista here, so this window keeps its own query if
// another look-up changes them later.
frmGridAll::frmGridAll(QWidget* parent, QLineEdit* alvo, const QVariantList& parametros)
    : frmGridAll(Lista{.nome = QStringLiteral("frmGridAll"),
                       .titulo = gSessao().gTituloConsulta,
                       .cabecalhos = {QStringLiteral("Código"), QStringLiteral("Descricão")},
                       .sql = gSessao().gSQLConsulta,
                       .parametros = parametros,
                       .contexto = QStringLiteral("Consulta ") + gSessao().gTituloConsulta},
                 parent, alvo) {}

frmGridAll::frmGridAll(const Lista& lista, QWidget* parent, QLineEdit* alvo)
    : QDialog(parent), m_alvo(alvo), m_lista(lista) {
    setObjectName(m_lista.nome);
    setWindowTitle(m_lista.titulo);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* dica = new QLabel(QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."));
    dica->setObjectName(QStringLiteral("lblComentário"));
    layout->addWidget(dica);
    m_grid = adicionaGradeConsulta(this, layout, m_lista.cabecalhos, [this](int linha) { escolhe(linha); });
    adicionaCancelar(this, layout);
    resize(m_lista.largura, 420);
    // Comes last because it fills m_grid and may show an error box over the window.
    carrega();
}

bool frmGridAll::consulta(QWidget* parent, QLineEdit* alvo, const QVariantList& parametros) {
    frmGridAll janela(parent, alvo, parametros);
    return janela.exec() == QDialog::Accepted;
}

void frmGridAll::carrega() {
    m_grid->clearRows();
    try {
        QSqlQuery q = gBancoDados().select(m_lista.sql, m_lista.parametros);
        // Only columns 0 and 1 are read, so the query must give the code first and the name
        // second.
        carregaGrid(m_grid, q, [](const QSqlQuery& r) {
            const QVariant nome = r.value(1);
            // A code without a name keeps a cell of one blank, so every row reads alike; a
            // stored name loses its padding, which would only make the grid cut it with "…".
            return QStringList{aparaDireita(r.value(0).toString()),
                               nome.isNull() ? QStringLiteral(" ") : aparaDireita(nome.toString())};
        }, this);
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn, m_lista.contexto);
    }
    m_grid->ajustaColuna(0);
    if (m_grid->rows() > 0) m_grid->setCurrentRow(0);
}

// Refuses a row out of range or with a blank code and leaves the window open. The code is passed
// on as the grid holds it, not trimmed.
bool frmGridAll::escolhe(int linha) {
    if (linha < 0 || linha >= m_grid->rows()) return false;
    const QString codigo = m_grid->textMatrix(linha, 0);
    if (codigo.trimmed().isEmpty()) return false;
    respondeCampo(m_alvo, codigo);
    accept();
    return true;
}

// Enter chooses only while the grid has the focus, and is consumed even when escolhe refuses the
// row. Other keys, such as Esc, keep their usual dialog meaning.
void frmGridAll::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_grid->hasFocus()) {
        escolhe(m_grid->currentRow());
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vexqz
