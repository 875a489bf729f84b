/*
 * Puts the imports of the auxiliary registers on screen: a window for host partners, a base window
 * for host registers with the item import built on it, and three windows for text files. A button
 * handler checks its input where there is some, runs the import inside executa and catches
 * database errors there, so the focus is set again after a failure too. Results end in the
 * occurrence list through listaResultado. Fields, boxes and buttons are found by name, so
 * constructors create them before connecting or clearing them.
 */
#include "in86/auxiliary/ImportacoesAuxiliares.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/frame/In86Window.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/ImportacoesCadastro.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::AtualizaDataItens, in86::AtualizaDataParticipantes, in86::ImportaItensHost,
    in86::ImportaParticipantesHost, in86::JanelaImportacaoTexto, in86::LayoutImportacaoItens,
    in86::LayoutImportacaoParticipantes, in86::LayoutImportacaoProventosDescontos,
    in86::RegraDataEstoque, in86::ResultadoImportacaoHost, in86::setTypedDigits, in86::typedDigits,
    in86::ValidaUnidadeEmpresa;

namespace {

const QString kHintDataAtualizacao = u"Atualiza data de Inclusão/Ult. Atualização em base da menor data em documentos associados"_s;

}  // namespace

// Adds one line of totals, such as "Importação: 8 gravado(s) de 10.", then the refused rows, then
// those written with a default, and last the interruption. Nothing is removed first, so lines
// already in the list stay above the new ones.
void listaResultado(QWidget* janela, QListWidget* lista, const QString& etapa, const ResultadoImportacaoHost& r) {
    lista->addItem(etapa + u": "_s + QString::number(r.gravados) + u" gravado(s) de "_s + QString::number(r.lidos) + u'.');
    for (const QString& recusa : r.recusados) lista->addItem(u"Não importado "_s + recusa);
    for (const QString& padrao : r.padroes) lista->addItem(u"Importado com valor padrão "_s + padrao);
    if (r.interrompida) {
        lista->addItem(u"Importação interrompida."_s);
        // A lost connection was told with the rows stored; only a held row is told here.
        if (!r.avisada) DialogService::instance().message(janela, kMsgRegistroBloqueado, MsgIcon::Warning);
    }
}

namespace {
// Asks for its lines where the window has room and keeps two at least: a floor of more made the
// window taller than a small screen's work area and cut the fields below it.
class OccurrenceRows : public QListWidget {
public:
    // The floor of two lines is computed once, with the font the list has at this moment; the size
    // hint is computed anew whenever the layout asks.
    OccurrenceRows(QWidget* parent, int rows) : QListWidget(parent), m_rows(rows) { setMinimumHeight(lines(2)); }
    QSize sizeHint() const override { return {QListWidget::sizeHint().width(), lines(m_rows)}; }

private:
    // A line is taken as the font height plus two pixels, and the frame counts at top and bottom.
    // With a font height of 16 and a frame of 1, two lines need 38 pixels and eight need 146.
    int lines(int n) const { return n * (fontMetrics().height() + 2) + 2 * frameWidth(); }
    int m_rows;
};
}  // namespace

// The window given is the parent and so owns the list; callers keep the pointer without deleting
// it.
QListWidget* newOccurrenceList(QWidget* janela, int rows) {
    auto* l = new OccurrenceRows(janela, rows);
    l->setObjectName(u"lstOcorrências"_s);
    return l;
}

QListWidget* occurrenceList(QWidget* janela, QGridLayout* campos, int rows) {
    // Read before anything is added, because adding the label makes the grid grow. The label takes
    // this row and the list the next, both across four columns.
    const int linha = campos->rowCount();
    campos->addWidget(new QLabel(u"Ocorrências de Processamento"_s, janela), linha, 0, 1, 4);
    QListWidget* l = newOccurrenceList(janela, rows);
    campos->addWidget(l, linha + 1, 0, 1, 4);
    return l;
}

void reportHostRun(QWidget* janela, QListWidget* lista, const QString& etapa, const ResultadoImportacaoHost& r,
                   const QString& vazia) {
    // A run with nothing to import is told in a box with the caller's text and leaves no line in
    // the list.
    if (r.vazia()) DialogService::instance().message(janela, vazia, MsgIcon::None);
    else listaResultado(janela, lista, etapa, r);
}

// Answers whether the unit may be used, and shows its description beside the field. When the
// database fails the error is reported and the field, the description and the focus are left
// alone.
bool checkUnitField(QWidget* janela, QLineEdit* campo, QLabel* nome) {
    QString u = campo->text();
    QString descricao, msg;
    try {
        msg = ValidaUnidadeEmpresa(u, &descricao);
    } catch (const DatabaseError& erro) {
        reportDatabaseError(janela, erro, kErrorsGoOn);
        return false;
    }
    // Done before the result is looked at, so the field shows whatever the rule left in u even
    // when the unit is refused.
    campo->setText(u);
    nome->setText(descricao);
    if (msg.isEmpty()) return true;
    DialogService::instance().message(janela, msg, MsgIcon::Warning);
    campo->setFocus();
    return false;
}

// Checks the typed digits against the stock date rule, with the day of DataServidor as reference.
// The text is put back before the message appears, and a refused date gets the focus.
bool checkDateField(QWidget* janela, QLineEdit* campo, const QString& vazia) {
    QString d = typedDigits(campo);
    const QString msg = RegraDataEstoque(d, vazia, DataServidor().date());
    setTypedDigits(campo, d);
    if (msg.isEmpty()) return true;
    DialogService::instance().message(janela, msg, MsgIcon::Warning);
    campo->setFocus();
    return false;
}

// Can only switch the import button off. A good initial date leaves it as it is, because the final
// date has not been checked yet; checkPeriod is what switches it on again.
bool checkInitialDate(QWidget* janela, QLineEdit* inicial, QPushButton* importar, const QString& vazia) {
    if (checkDateField(janela, inicial, vazia)) return true;
    importar->setEnabled(false);
    return false;
}

bool checkPeriod(QWidget* janela, QLineEdit* inicial, QLineEdit* final, QPushButton* importar,
                 const QString& vaziaInicial, const QString& vaziaFinal) {
    // The final date goes first, and the second check is skipped when it fails, so the user gets
    // one message at a time and the focus stays on the field it speaks of.
    bool ok = checkDateField(janela, final, vaziaFinal) && checkDateField(janela, inicial, vaziaInicial);
    // Compared as dates, since the typed order of day, month and year does not sort: 01022024 is
    // later than 31012024 but smaller as text. Equal dates are a valid period of one day.
    if (ok && fieldDate(inicial) > fieldDate(final)) {
        DialogService::instance().message(janela, u"Data inicial não pode ser maior a final. Verifique e corrija."_s,
                                          MsgIcon::Warning);
        final->setFocus();
        ok = false;
    }
    // Set in both directions, so a corrected period enables the button that an earlier failure had
    // disabled.
    importar->setEnabled(ok);
    return ok;
}

// Digits that form no calendar day give an invalid QDate, so callers check the field before
// comparing.
QDate fieldDate(const QLineEdit* campo) { return QDate::fromString(typedDigits(campo), u"ddMMyyyy"_s); }

// ================================================================ participants

frmTabQZEIer::frmTabQZEIer(QWidget* parent)
    : ImportWindow(u"frmTabQZEIer"_s, u"Importação de Pessoas Físicas e Jurídicas do Sistema"_s, parent) {
    novoCampo(u"txtCódigoInicial"_s, u"Código Inicial"_s, 5, u"Informe o Código de Empresa inicial"_s);
    novoCampo(u"txtCódigoFinal"_s, u"Código Final"_s, 5, u"Informe a Empresa Final"_s);
    novaCaixa(u"chkCliente"_s, u"Cliente"_s, u"Marque esta opção se deseja Clientes"_s);
    novaCaixa(u"chkFornecedor"_s, u"Fornecedor"_s, u"Marque esta opção se deseja Fornecedor"_s);
    novaCaixa(u"chkTransportadora"_s, u"Transportadora"_s, u"Marque esta opção se deseja Transportadoras"_s);
    novaCaixa(u"chkRepresentante"_s, u"Representante"_s, u"Marque esta opção se deseja Representante"_s);
    novaCaixa(u"chkOutros"_s, u"Outros"_s, u"Marque esta opção se deseja Outras Empresas"_s);
    // The five partner types stand in their frame.
    auto* tipos = new QGroupBox(u"Tipo Empresa"_s, this);
    tipos->setObjectName(u"fraTipoEmpresa"_s);
    auto* lt = new QVBoxLayout(tipos);
    // The first row below everything placed so far; the frame goes there once it holds its boxes.
    const int linhaTipos = layoutCampos()->rowCount();
    for (const char* n : {"chkCliente", "chkFornecedor", "chkTransportadora", "chkRepresentante", "chkOutros"}) {
        QCheckBox* c = caixa(QString::fromUtf8(n));
        // The window's helper put the box in the grid, so it is taken out before it moves to the
        // frame's own layout. It keeps its object name, by which the later calls of caixa find it.
        layoutCampos()->removeWidget(c);
        c->setParent(tipos);
        lt->addWidget(c);
    }
    layoutCampos()->addWidget(tipos, linhaTipos, 0, 1, 2);
    novaCaixa(u"chkNovos"_s, u"Importar só registro novos"_s);
    m_lista = occurrenceList(this, layoutCampos());
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s,
              u"Importa Pessoas Físicas e Jurídicas do Sistema conforme parâmetros informados"_s);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    novoBotao(u"cmdAtuData"_s, u"&Atualizar data de Inclusão/Ult. Atualização"_s, kHintDataAtualizacao);
    enterLeva(u"txtCódigoInicial"_s, u"txtCódigoFinal"_s);
    enterLeva(u"txtCódigoFinal"_s, u"chkCliente"_s);
    enterLeva(u"chkCliente"_s, u"chkFornecedor"_s);
    enterLeva(u"chkFornecedor"_s, u"chkTransportadora"_s);
    enterLeva(u"chkTransportadora"_s, u"chkRepresentante"_s);
    enterLeva(u"chkRepresentante"_s, u"chkOutros"_s);
    // The last box leads to itself, so Enter does not carry the focus on to a button.
    enterLeva(u"chkOutros"_s, u"chkOutros"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(u"cmdAtuData"_s), &QPushButton::clicked, this, [this] { atualizaDatas(); });
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    // Last, because it sets fields, boxes and buttons that must all exist by now.
    limpar();
}

// The range goes back to 00000 through 99999, which covers every five-digit code, and no partner
// type stays ticked, so one has to be chosen before the next import. The occurrence list keeps its
// lines.
void frmTabQZEIer::limpar() {
    campo(u"txtCódigoInicial"_s)->setText(u"00000"_s);
    campo(u"txtCódigoFinal"_s)->setText(u"99999"_s);
    for (const char* n : {"chkCliente", "chkFornecedor", "chkTransportadora", "chkRepresentante", "chkOutros", "chkNovos"})
        caixa(QString::fromUtf8(n))->setChecked(false);
    botao(u"cmdIncluir"_s)->setEnabled(true);
    botao(u"cmdAtuData"_s)->setEnabled(true);
    campo(u"txtCódigoInicial"_s)->setFocus();
}

void frmTabQZEIer::importar() {
    QLineEdit* ini = campo(u"txtCódigoInicial"_s);
    QLineEdit* fin = campo(u"txtCódigoFinal"_s);
    // The codes are put back in their host form, so that the fields show what is compared and
    // searched.
    ini->setText(CodigoParceiroHost(ini->text()));
    fin->setText(CodigoParceiroHost(fin->text()));
    // A comparison of texts, which agrees with the numeric order only for codes of equal length:
    // "00009" comes before "00010", but "9" would come after "10".
    if (ini->text() > fin->text()) {
        DialogService::instance().message(this, u"Código inicial maior que o código final, verifique e corrija"_s,
                                          MsgIcon::None);
        ini->setFocus();
        return;
    }
    QStringList tipos;
    // Pairs each box with the type letter that the host table holds in AEMPR_TIPO and that begins
    // the participant code.
    for (const auto& [nome, tipo] : {std::pair{"chkCliente", "C"}, std::pair{"chkFornecedor", "F"},
                                     std::pair{"chkTransportadora", "T"}, std::pair{"chkRepresentante", "R"},
                                     std::pair{"chkOutros", "O"}})
        if (caixa(QString::fromUtf8(nome))->isChecked()) tipos << QString::fromUtf8(tipo);
    // Needed by the query as well as by the user: ImportaParticipantesHost writes one placeholder
    // for each letter and cannot run with none.
    if (tipos.isEmpty()) {
        DialogService::instance().message(
            this, u"Pelo menos um tipo de Empresa deverá ser selecionada, verifique e corrija"_s, MsgIcon::None);
        caixa(u"chkCliente"_s)->setFocus();
        return;
    }
    executa({u"cmdIncluir"_s, u"cmdAtuData"_s}, [&] {
        // Caught inside the function given to executa, so the error is reported here and the focus
        // line below still runs.
        try {
            const auto r = ImportaParticipantesHost(ini->text(), fin->text(), tipos, caixa(u"chkNovos"_s)->isChecked());
            if (r.vazia())
                DialogService::instance().message(this, u"Não existem Empresas a importar nos parâmetros informados"_s,
                                                  MsgIcon::None);
            else listaResultado(this, m_lista, u"Importação"_s, r);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    ini->setFocus();
}

// Works on all participants of the company that have dated documents; the code range and the
// ticked types are not read. With nothing to update the list still gets its line, with zero of
// zero.
void frmTabQZEIer::atualizaDatas() {
    executa({u"cmdIncluir"_s, u"cmdAtuData"_s}, [&] {
        try {
            listaResultado(this, m_lista, u"Atualização de datas"_s, AtualizaDataParticipantes());
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    campo(u"txtCódigoInicial"_s)->setFocus();
}

// ================================================================ items

HostRegisterImport::HostRegisterImport(const QString& nome, const QString& titulo, bool withDateUpdate,
                                       QWidget* parent)
    : ImportWindow(nome, titulo, parent) {
    // The steps that differ between registers, runImport and runDateUpdate, are called from click
    // handlers and not from here: during this constructor the derived part does not exist yet, and
    // a virtual call would not reach it.
    novaCaixa(u"chkNovos"_s, u"Importar só registro novos"_s);
    m_lista = occurrenceList(this, layoutCampos());
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, titulo);
    // Button and connection are made together, since looking up a button that was not created
    // would leave nothing to connect.
    if (withDateUpdate) {
        novoBotao(u"cmdAtuData"_s, u"&Atualizar data de Inclusão/Ult. Atualização"_s, kHintDataAtualizacao);
        connect(botao(u"cmdAtuData"_s), &QPushButton::clicked, this, [this] { atualizaDatas(); });
    }
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    // Clears the single option and returns to the import button; the lines of earlier runs stay in
    // the list.
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] {
        caixa(u"chkNovos"_s)->setChecked(false);
        botao(u"cmdIncluir"_s)->setFocus();
    });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
}

// The derived window runs its import and reports it in runImport; this method adds the error
// handling and gives the focus back.
void HostRegisterImport::importar() {
    executa({u"cmdIncluir"_s, u"cmdAtuData"_s}, [&] {
        try {
            runImport(caixa(u"chkNovos"_s)->isChecked());
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    botao(u"cmdIncluir"_s)->setFocus();
}

// Unlike runImport, runDateUpdate only returns its result, which is listed here even when no row
// was read.
void HostRegisterImport::atualizaDatas() {
    executa({u"cmdIncluir"_s, u"cmdAtuData"_s}, [&] {
        try {
            listaResultado(this, m_lista, u"Atualização de datas"_s, runDateUpdate());
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    botao(u"cmdIncluir"_s)->setFocus();
}

frmTabQZIIer::frmTabQZIIer(QWidget* parent)
    : HostRegisterImport(u"frmTabQZIIer"_s, u"Importação de Mercadorias e Serviços do Sistema"_s, true, parent) {}

// One call does both passes, and each is then reported under its own heading, so one may be empty
// and answered by a box while the other fills the list.
void frmTabQZIIer::runImport(bool onlyNew) {
    const auto r = ImportaItensHost(onlyNew);
    reportHostRun(this, m_lista, u"Cadastro de Itens"_s, r.itens,
                  u"Não existem registros a importar do Cadastro de Itens"_s);
    // The second pass was not run in this case; reporting it would tell the user that there are no
    // such items.
    if (r.itens.interrompida) return;
    reportHostRun(this, m_lista, u"Cadastro de Itens do Patrimonio"_s, r.bens,
                  u"Não existem registros a importar do Cadastro de Itens do Patrimonio"_s);
}

ResultadoImportacaoHost frmTabQZIIer::runDateUpdate() { return AtualizaDataItens(); }

// ================================================================ text files

QWidget* novoFrmTabQZEItx() {
    // No parent is passed. The three text windows are of one class and differ by name, title and
    // the layout that describes the lines of their file.
    return new JanelaImportacaoTexto(u"frmTabQZEItx"_s, u"Importação de Pessoas Físicas e Jurídicas de Arquivo Texto"_s,
                                     LayoutImportacaoParticipantes());
}
QWidget* novoFrmTabQZIItx() {
    return new JanelaImportacaoTexto(u"frmTabQZIItx"_s, u"Importação de Mercadorias e Serviços de Arquivo Texto"_s,
                                     LayoutImportacaoItens());
}
QWidget* novoFrmTabQZTItx() {
    return new JanelaImportacaoTexto(u"frmTabQZTItx"_s, u"Importação de Proventos/Descontos de Arquivo Texto"_s,
                                     LayoutImportacaoProventosDescontos());
}

}  // namespace vexqz
