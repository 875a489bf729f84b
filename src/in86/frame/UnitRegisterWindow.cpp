/*
 * Gives the unit-keyed IN86 registers their shared parts: key links, field descriptions, lookup
 * lists and description labels. A derived window takes a Config from unitRegisterConfig(), adds
 * links and fields to it, and hands it to conclui(), which builds the window, places the labels
 * and proposes the first unit. Links and labels note their names in m_keyDescriptions on the way,
 * and keyShownWithoutRow() later blanks the labels named there. The validators made here capture
 * the window and write to its labels, so they must not outlive it.
 */
#include "in86/frame/UnitRegisterWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Session.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/frame/FieldRules.h"
#include "tools/Consulta.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::campoTexto, in86::FocaUnidade,
    in86::kOpcaoNaoSelecionada, in86::rowDescription, in86::unitKeyLink;

void in86RegisterDefaults(RegisterWindow::Config& c) {
    c.clearAfterDelete = true;
}

void UnitRegisterWindow::vaiParaChave() {
    desabilitaManutencao();
    FocaUnidade(controle(u"txtUnidade"_s));
}

void UnitRegisterWindow::keyShownWithoutRow() {
    RegisterWindow::keyShownWithoutRow();
    // Blanks the labels by name, so a description written for an earlier key does not stay beside
    // a key that has no row. as_const keeps the loop from detaching the shared list.
    for (const QString& nome : std::as_const(m_keyDescriptions)) descreve(nome, {});
}

RegisterWindow::KeyField UnitRegisterWindow::eloUnidade() {
    // Noting the label here is what lets keyShownWithoutRow() blank it. A label filled by a key
    // validator but missing from the list would keep its old text.
    m_keyDescriptions << u"lblDescUnidade"_s;
    return unitKeyLink([this](const QString& nome) { descreve(u"lblDescUnidade"_s, nome); });
}

void UnitRegisterWindow::rotulo(const QString& nome, int linha) {
    // Right after the row's field when it stands alone there: in a far column the wide rows
    // below squeeze it to a sliver at the window's edge.
    rowDescription(this, layoutCampos(), linha, nome);
}

void UnitRegisterWindow::appendToRow(int linha, const QStringList& campos) {
    QGridLayout* g = layoutCampos();
    // Column 1 holds the row's field, either as a bare widget or as a box made by an earlier call
    // or by the label placing. An empty cell, or one with another kind of layout, leaves the row
    // as it was.
    QLayoutItem* celula = g->itemAtPosition(linha, 1);
    if (!celula) return;
    auto* caixa = qobject_cast<QHBoxLayout*>(celula->layout());
    if (!caixa) {
        // The row's field alone: it and what joins it share the cell, left-aligned.
        QWidget* campo = celula->widget();
        if (!campo) return;
        // The field must leave the grid before the box takes over its cell.
        g->removeWidget(campo);
        caixa = new QHBoxLayout;
        caixa->addWidget(campo);
        caixa->addStretch(1);
        // The column span of -1 stretches the box to the grid's last column, which gives the
        // joined fields room beyond the first field's column.
        g->addLayout(caixa, linha, 1, 1, -1);
    }
    // Before a closing stretch, when the cell ends with one.
    int fim = caixa->count();
    // fim is the insertion index. In a box just made from a lone field the count is 2 (field,
    // stretch), so fim becomes 1 and the newcomers go between the two.
    if (fim > 0 && caixa->itemAt(fim - 1)->spacerItem()) --fim;
    for (const QString& nome : campos) {
        QWidget* campo = controle(nome);
        if (!campo) continue;
        // The label is found by swapping the three-letter prefix: txtSerie gives lblSerie. A field
        // without such a label is moved alone.
        if (auto* rotulo = findChild<QLabel*>(u"lbl"_s + nome.mid(3))) {
            g->removeWidget(rotulo);
            // Advancing fim after each insertion keeps the order label, field, label, field as
            // campos lists them.
            caixa->insertWidget(fim++, rotulo);
        }
        g->removeWidget(campo);
        caixa->insertWidget(fim++, campo);
    }
}

void UnitRegisterWindow::descreve(const QString& label, const QString& texto) {
    // Looks among the window's controls first, then among its child labels by object name. A name
    // found in neither is passed over in silence.
    if (auto* d = qobject_cast<QLabel*>(controle(label))) d->setText(texto.trimmed());
    else if (auto* d2 = findChild<QLabel*>(label)) d2->setText(texto.trimmed());
}

void UnitRegisterWindow::descreveItem(const QString& label, const QString& codigo) {
    descreve(label, DescricaoItemIN86(gSessao().gCodigoEmp, codigo));
}

void UnitRegisterWindow::botoesArquivo(std::function<QWidget*()> gerador) {
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    adicionaImportacaoGeracao(this, imp, ger, std::move(gerador));
}

void UnitRegisterWindow::descreveUnidade(const QSqlRecord& r) {
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, r.value(u"CODIGOUNIDADE"_s).toString(), QString()));
}

RegisterWindow::Field UnitRegisterWindow::campo(const QString& nome, const QString& rotulo, int largura,
                                               const QString& dica) {
    return campoTexto(nome, rotulo, largura, dica);
}

RegisterWindow::Field UnitRegisterWindow::campoData(const QString& nome, const QString& rotulo, const QString& dica) {
    Field f = campo(nome, rotulo, 0, dica);
    f.kind = FieldKind::Masked;
    f.mask = u"##/##/####"_s;
    f.calendar = true;
    return f;
}

RegisterWindow::Field UnitRegisterWindow::campoNumero(const QString& nome, const QString& rotulo, const QString& dica,
                                                     std::function<QString(QString&)> regra) {
    Field f = campo(nome, rotulo, 23, dica);
    // The icon is cleared before the rule runs, so that a refusal from regra is shown without one.
    // The rule takes the text by reference and may rewrite it.
    f.validator = [this, regra = std::move(regra)](QString& v) {
        iconeFalha(MsgIcon::None);
        return regra(v);
    };
    return f;
}

RegisterWindow::Field UnitRegisterWindow::campoOpcoes(const QString& nome, const QString& rotulo, const QString& dica,
                                                     const QString& coluna, const QStringList& itens,
                                                     const QString& rotuloDescricao,
                                                     std::function<QString(const QString&)> descricao,
                                                     const QString& mensagem) {
    Field f = campo(nome, rotulo, 1, dica);
    f.column = coluna;
    f.kind = FieldKind::Combo;
    f.items = itens;
    f.validateOnClick = true;
    f.descriptionLabel = rotuloDescricao;
    // An empty result accepts the value. The captures are copies, so the validator stays usable
    // after this method's arguments are gone.
    f.validator = [this, rotuloDescricao, descricao = std::move(descricao), mensagem](QString& v) {
        iconeFalha(MsgIcon::None);
        // Cuts the text to its first character, so an item such as "1 - Sim" is checked and left
        // in the field as "1".
        v = v.trimmed().left(1);
        // The label is written before the verdict: an unknown code has an empty description, which
        // wipes the one left by the previous choice.
        descreve(rotuloDescricao, descricao(v));
        if (!descricao(v).isEmpty()) return QString();
        // Before a write the check asks for one of the options rather than tell the typing wrong.
        return modoValidacao() ? kOpcaoNaoSelecionada : mensagem;
    };
    return f;
}

void UnitRegisterWindow::consulta(const QString& nome, const QString& titulo, const QString& sql,
                                  const QVariantList& params) {
    auto* e = qobject_cast<QLineEdit*>(controle(nome));
    if (!e) e = findChild<QLineEdit*>(nome);
    if (e) consultaCodigo(this, e, titulo, sql, params);
}

bool UnitRegisterWindow::consultaChaveTerceiros(const QString& nome, const QString& cabecalhos, const QVariantList& k) {
    // k holds the key values in order: company, unit, participant, model. The list for a box needs
    // those before it, so k must reach index 1 for the participant and index 2 for the model. The
    // EXISTS conditions offer just the codes that occur in the header table cabecalhos, whose name
    // goes into the SQL as text while the values are bound.
    const QString empresa = gSessao().gCodigoEmp;
    if (nome == u"txtUnidade"_s) {
        consulta(nome, u"Selecione uma Unidade"_s,
                 u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? AND EXISTS (SELECT 1 FROM %1 M WHERE "
                 "M.CODIGOEMP = UNIDADE.CODIGOEMP AND M.CODIGOUNIDADE = UNIDADE.CODIGO) ORDER BY 1"_s.arg(cabecalhos),
                 {empresa});
    } else if (nome == u"txtCodParticipante"_s) {
        consulta(nome, u"Selecione um Código de Participante"_s,
                 u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF P WHERE CODIGOEMP = ? "
                 "AND EXISTS (SELECT 1 FROM %1 M WHERE M.CODIGOEMP = P.CODIGOEMP AND M.CODIGOUNIDADE = ? AND "
                 "M.CODPARTICIPANTE = P.CODPARTICIPANTE) ORDER BY 1"_s.arg(cabecalhos),
                 {empresa, k.at(1)});
    } else if (nome == u"txtTipoDocumento"_s) {
        consulta(nome, u"Selecione um Modelo de Documento Fiscal"_s,
                 u"SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF WHERE EXISTS (SELECT 1 FROM %1 M "
                 "WHERE M.CODIGOEMP = ? AND M.CODIGOUNIDADE = ? AND M.CODPARTICIPANTE = ? AND M.TIPODOCUMENTO = "
                 "QZCodDocF.CODIGO) ORDER BY 1"_s.arg(cabecalhos),
                 {empresa, k.at(1), k.at(2)});
    } else if (nome == u"txtNumeroNota"_s) {
        // Binds the first four values of k to the four placeholders. The series is not filtered
        // but shown as the second column, so a number used in two series appears twice. Higher
        // numbers come first.
        consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
                 u"SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                 "CODPARTICIPANTE = ? AND TIPODOCUMENTO = ? ORDER BY 1 DESC"_s.arg(cabecalhos),
                 k.mid(0, 4));
    } else {
        return false;
    }
    return true;
}

RegisterWindow::Field UnitRegisterWindow::campoModeloNota() {
    Field f = campo(u"txtTipoDocumento"_s, u"Modelo do Documento"_s, 2,
                    u"Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- Consulta Códigos de "
                    "Modelos"_s);
    f.column = u"TIPODOCUMENTO"_s;
    f.pad = Pad::Blank;
    f.descriptionLabel = u"txtDescriçãoNota"_s;
    return f;
}

RegisterWindow::Field UnitRegisterWindow::campoSerieNota() {
    Field f = campo(u"txtSerie"_s, u"Série"_s, 5, u"Informe a Série/Subsérie do Documento "_s);
    f.column = u"SERIE"_s;
    f.pad = Pad::Blank;
    return f;
}

QVector<RegisterWindow::Field> UnitRegisterWindow::modeloSerieMostrados() {
    // Starts from the editable descriptions, so name, column, width and padding stay the same in
    // both uses; what changes is that the field is read-only and has a fixed grid place.
    Field modelo = campoModeloNota();
    modelo.readOnly = true;
    modelo.row = 1, modelo.col = 1;
    Field serie = campoSerieNota();
    serie.readOnly = true;
    serie.row = 2, serie.col = 1;
    return {modelo, serie};
}

RegisterWindow::Config UnitRegisterWindow::unitRegisterConfig(const QString& nome, const QString& titulo,
                                                              const QString& tabela) {
    Config c;
    c.windowName = nome;
    c.title = titulo;
    c.table = tabela;
    c.scopeColumns = {u"CODIGOEMP"_s};
    // The company is read from the session when the description is made, not when the window later
    // queries.
    c.scopeValues = {gSessao().gCodigoEmp};
    c.previousCaption = u"&Anterior"_s;
    in86RegisterDefaults(c);
    return c;
}

RegisterWindow::KeyField UnitRegisterWindow::eloItem(const QString& nome, const QString& rotulo, const QString& coluna,
                                                    const QString& dica, const QString& rotuloDescricao) {
    // Like the unit's label, the item's is noted here for keyShownWithoutRow() to blank.
    m_keyDescriptions << rotuloDescricao;
    // The validator returns an empty text for whatever code it gets: it refreshes the description
    // and refuses nothing. Blank codes are covered by blankMessage.
    return {.name = nome, .label = rotulo, .column = coluna, .width = 20, .pad = Pad::Blank, .hint = dica,
            .blankMessage = u"Código inválido, não pode ser brancos"_s, .validator = [this, rotuloDescricao](QString& v) {
                descreveItem(rotuloDescricao, v);
                return QString();
            }};
}

void UnitRegisterWindow::conclui(Config& c, const QList<QPair<QString, int>>& rotulos,
                                std::function<QWidget*()> gerador) {
    build(c);
    // With a chain of two links, rows 0 and 1 are the chain and row 2 is the key itself, so labels
    // in rows 0 to 2 are blanked with the key. A label in row 3 belongs to the data fields and is
    // left out.
    for (const auto& [nome, linha] : rotulos) {
        rotulo(nome, linha);
        // The rows of the chain and the key's own row (the row after the chain).
        if (linha <= c.keyChain.size()) m_keyDescriptions << nome;
    }
    botoesArquivo(std::move(gerador));
    limpaCampos();
    // Follows limpaCampos(), so that the clearing cannot take away the proposed unit.
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

}  // namespace vexqz
