/*
 * Puts one parameter, a calendar year or a company unit, on top of a text import window, and
 * supplies the unit checks and look-ups that register windows share. The two Parametro functions
 * create the field, attach a key filter, hook the cmdLimpar button and hand the window a row
 * widget, a check and a column supplier through defineParametro. The same check closure serves
 * Enter and the window, and it writes the normalised text back into the field. The column supplier
 * reads that field when it is called, so the check has to run before the columns are taken.
 */
#include "in86/assets/ParametrosImportacao.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "in86/frame/In86Window.h"
#include "common/Session.h"
#include "common/ErrorReport.h"
#include "in86/frame/JanelaGeradorIN86.h"
#include "common/Texto.h"
#include "tools/Consulta.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Enter validates the field; F2 runs the look-up (when there is one) and is swallowed.
class TeclasParametro : public QObject {
public:
    // The field is the QObject parent, so the filter is destroyed with it and callers can drop the
    // pointer that new returns. enter must hold a function, since it is called untested; dica and
    // f2 may be empty.
    TeclasParametro(QLineEdit* campo, QLabel* dica, QString textoDica, std::function<void()> enter,
                    std::function<void()> f2)
        : QObject(campo), m_campo(campo), m_dica(dica), m_textoDica(std::move(textoDica)), m_enter(std::move(enter)),
          m_f2(std::move(f2)) {
        campo->installEventFilter(this);
    }

protected:
    // Focus events fall through to the base class, so the line edit still handles them after the
    // colour and hint change. Enter and F2 return true and go no further, so the dialog's default
    // button does not see that Enter.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            // The field's colour, its hint, and its text selected (a unit proposed is typed over).
            RecebeFoco(m_campo, m_textoDica);
            if (m_dica) m_dica->setText(m_textoDica);
        } else if (e->type() == QEvent::FocusOut) {
            PerdeFoco(m_campo);
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                m_enter();
                return true;
            }
            if (k->key() == Qt::Key_F2) {
                // The year field passes an empty f2, and calling an empty std::function throws,
                // hence the test.
                if (m_f2) m_f2();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QLineEdit* m_campo;
    QLabel* m_dica;
    QString m_textoDica;
    std::function<void()> m_enter, m_f2;
};

// Builds the row for a field and its optional description. Both arrive as children of the window
// and are moved under the row, which then owns them. The leftover width goes to the description,
// or to a stretch when there is none, which keeps the field at the left.
QWidget* linha(JanelaImportacaoTexto* janela, const QString& rotulo, const QString& nomeRotulo, QLineEdit* campo,
               QLabel* descricao) {
    auto* w = new QWidget(janela);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* r = new QLabel(rotulo, w);
    r->setObjectName(nomeRotulo);
    r->setBuddy(campo);
    l->addWidget(r);
    campo->setParent(w);
    // The limit is twelve zeros in the window's font, which leaves room for a four-digit year or
    // an eight-character unit.
    campo->setMaximumWidth(janela->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    l->addWidget(campo);
    if (descricao) {
        descricao->setParent(w);
        l->addWidget(descricao, 1);
    } else l->addStretch(1);
    return w;
}

// The message comes first and the focus last, so that the cursor ends up in the refused field and
// not where the dialog left it.
void recusa(JanelaImportacaoTexto* janela, QLineEdit* campo, const QString& msg) {
    DialogService::instance().message(janela, msg, MsgIcon::Warning);
    janela->activateWindow();
    campo->setFocus();
}

// Finds the file control by object name. The result is null when the window has no such child,
// which is why callers test it.
QWidget* arquivo(JanelaImportacaoTexto* janela) { return janela->findChild<QWidget*>(u"File1"_s); }

}  // namespace

// Works on the caller's string: a blank unit is refused before it is touched, but an unknown one
// comes back already padded. nome is written only when the row is found, so callers pass in an
// empty string. Database errors are not caught here; ParametroUnidade catches them around its
// call.
QString ValidaUnidadeEmpresa(QString& unidade, QString* nome) {
    if (unidade.trimmed().isEmpty()) return u"Unidade inválida. Não pode estar em branco"_s;
    // The code is brought to exactly eight characters before the query: "12" gains six blanks, and
    // a longer text is cut.
    unidade = TiraApostrofo(unidade).leftJustified(8, u' ', true);
    const auto r = gBancoDados().first(u"SELECT Nome FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"_s,
                                       {gSessao().gCodigoEmp, unidade});
    if (!r) return u"Unidade não cadastrada. Verifique e corrija"_s;
    if (nome) *nome = r->value(0).toString().trimmed();
    return {};
}

void ConsultaUnidadeEmpresa(QWidget* janela, QLineEdit* unidade) {
    consultaCodigo(janela, unidade, u"Selecione uma Unidade"_s,
                        u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"_s, {gSessao().gCodigoEmp});
}

// Anything that is not a line edit, null included, is ignored. The unit is proposed before the
// focus and selection calls, so that the selection covers the proposed text.
void FocaUnidade(QWidget* unidade) {
    auto* e = qobject_cast<QLineEdit*>(unidade);
    if (!e) return;
    proposeFirstUnit(e);
    // Also when the field had the focus already: its hint and selection come back.
    giveFocus(e);
    e->selectAll();
}

// showName is moved into the validator and called without a test, so it must hold a function. The
// local name starts empty and is filled on success alone, so a refusal wipes the name shown
// before. The company for the look-up is taken when the link is built, while the validator reads
// it from the session at each check.
KeyField unitKeyLink(std::function<void(const QString& nome)> showName) {
    return {.name = u"txtUnidade"_s, .label = u"Unidade"_s, .column = u"CODIGOUNIDADE"_s, .width = 8, .pad = Pad::Blank,
            .hint = u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s,
            .blankMessage = u"Unidade inválida. Não pode estar em branco"_s,
            .validator = [showName = std::move(showName)](QString& v) {
                QString nome;
                const QString m = ValidaUnidadeEmpresa(v, &nome);
                showName(nome);
                return m;
            },
            .lookupTitle = u"Selecione uma Unidade"_s,
            .lookupSql = u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"_s,
            .lookupParams = {gSessao().gCodigoEmp}};
}

void ParametroAno(JanelaImportacaoTexto* janela) {
    auto* ano = new MaskedEdit(u"####"_s, janela);
    ano->setPromptChar(u' ');
    ano->setObjectName(u"txtAno"_s);
    // The check works on a copy of the text and writes it back only when accepted, so a refused
    // year stays as it was typed. The year passed to the check comes from the server's date, not
    // from the workstation's clock.
    auto valida = [janela, ano] {
        QString a = ano->typedText();
        const QString msg = ValidaAnoCalendario(a, DataServidor().date().year());
        if (!msg.isEmpty()) {
            recusa(janela, ano, msg);
            return false;
        }
        ano->setTypedText(a);
        return true;
    };
    auto* dica = janela->findChild<QLabel*>(u"lblComentário"_s);
    // The move to the file control sits outside valida here, so the check the window makes on its
    // own does not shift the focus. ParametroUnidade does it inside its check.
    new TeclasParametro(ano, dica, u"Informe o Ano."_s, [valida, janela] {
        if (valida())
            if (QWidget* f = arquivo(janela)) f->setFocus();
    }, {});
    // The field is the context object of the connection, so the slot goes away together with the
    // field it captures.
    QObject::connect(janela->botao(u"cmdLimpar"_s), &QPushButton::clicked, ano, [janela, ano] {
        // A cleared year waits for a file chosen again.
        janela->botao(u"cmdEfetivar"_s)->setEnabled(false);
        ano->setTypedText({});
        giveFocus(ano);
    });
    JanelaImportacaoTexto::Parametro p;
    p.linha = linha(janela, u"Ano Calendário"_s, u"lblAno"_s, ano, nullptr);
    p.valida = valida;
    p.colunas = [ano] { return QList<QPair<QString, QVariant>>{{u"ANOCALENDARIO"_s, ano->typedText()}}; };
    janela->defineParametro(p);
    ano->setFocus();
}

void ParametroUnidade(JanelaImportacaoTexto* janela) {
    auto* unidade = new QLineEdit(janela);
    unidade->setObjectName(u"txtUnidade"_s);
    // The same eight characters that ValidaUnidadeEmpresa pads to, so the padded code fits back
    // into the field.
    unidade->setMaxLength(8);
    auto* nome = new QLabel(janela);
    nome->setObjectName(u"lblDescUnidade"_s);
    // The name is cleared first, so that neither a refusal nor a database error leaves the
    // previous unit's name beside a new code. Success also moves the focus to the file control,
    // whoever called the check.
    auto valida = [janela, unidade, nome] {
        nome->clear();
        QString u = unidade->text();
        QString n;
        QString msg;
        try {
            msg = ValidaUnidadeEmpresa(u, &n);
        } catch (const DatabaseError& e) {
            reportDatabaseError(janela, e, kErrorsGoOn);
            return false;
        }
        // Written back before the message is tested, so a refused code also shows in its padded
        // form. After a database error this line is not reached and the typed text stays.
        unidade->setText(u);
        if (!msg.isEmpty()) {
            recusa(janela, unidade, msg);
            return false;
        }
        nome->setText(n);
        if (QWidget* f = arquivo(janela)) f->setFocus();
        return true;
    };
    auto* dica = janela->findChild<QLabel*>(u"lblComentário"_s);
    new TeclasParametro(unidade, dica, u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s,
                        [valida] { valida(); }, [janela, unidade] { ConsultaUnidadeEmpresa(janela, unidade); });
    QObject::connect(janela->botao(u"cmdLimpar"_s), &QPushButton::clicked, unidade, [unidade, nome] {
        unidade->clear();
        nome->clear();
        giveFocus(unidade);
    });
    JanelaImportacaoTexto::Parametro p;
    p.linha = linha(janela, u"Unidade"_s, u"lblUnidade"_s, unidade, nome);
    p.valida = valida;
    // After a successful check this is the padded eight-character code, the same form used in the
    // query on UNIDADE.
    p.colunas = [unidade] { return QList<QPair<QString, QVariant>>{{u"CODIGOUNIDADE"_s, unidade->text()}}; };
    p.unidade = unidade;
    janela->defineParametro(p);
    // The proposed unit is set without calling valida, so its name label stays empty until the
    // first check.
    unidade->setText(PrimeiraUnidade());
    unidade->setFocus();
}

// The window is created without a parent argument, so the caller takes charge of it. The layout is
// moved in, and the unit row is added once the window exists.
QWidget* unitTextImport(const QString& nome, const QString& titulo, LayoutImportacao layout) {
    auto* j = new JanelaImportacaoTexto(nome, titulo, std::move(layout));
    ParametroUnidade(j);
    return j;
}

}  // namespace vexqz::in86
