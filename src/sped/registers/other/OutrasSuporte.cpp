/*
 * Gives the entry windows their common pieces: a busy cursor bound to a scope, lists and F2
 * lookups, dates between screen and key form, and windows opened without a result. The date and
 * amount converters report no error: unreadable text becomes an empty date or a zero amount, so
 * the field checks have to run before them.
 */
#include "sped/registers/other/OutrasSuporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

#include "common/Session.h"
#include "shell/WindowRegistry.h"
#include "tools/Consulta.h"
#include "platform/Keys.h"

namespace vexqz::outras {

// Qt stacks override cursors, so nested instances work as long as each constructor is matched by
// its destructor, which the scope ensures on early returns too.
Ampulheta::Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Ampulheta::~Ampulheta() { QApplication::restoreOverrideCursor(); }

QComboBox* novaLista(QWidget* janela, const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(janela);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

bool selecionaCodigo(QComboBox* lista, const QString& codigo) { return showCode(lista, codigo); }

void consulta(QWidget* janela, QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params) {
    consultaCodigo(janela, campo, titulo, sql, params);
}

const QString kDicaUnidade = QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades.");

void consultaUnidade(QWidget* janela, QLineEdit* campo) {
    consulta(janela, campo, QStringLiteral("Selecione uma Unidade"),
             QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
             {gSessao().gCodigoEmp});
}

QWidget* abreSemRetorno(QWidget* abridor, QWidget* janela) {
    WindowHost::setEntryEnabled(abridor, false);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> quem(abridor);
    // Closing deletes the window, and destroyed then enables the entry again; with the opener as
    // context the connection goes if the opener dies first.
    QObject::connect(janela, &QObject::destroyed, abridor, [quem] {
        if (quem) WindowHost::setEntryEnabled(quem, true);
    });
    WindowHost::showChild(janela);
    return janela;
}

QString dataYmd(const QString& ddmmyyyy) {
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy"));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString dataDdmmyyyy(const QString& yyyymmdd) {
    const QDate d = QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

Valor typedAmount(const QLineEdit* field) { return Valor::parse(field->text()).value_or(Valor()); }

}  // namespace vexqz::outras
