#include "sped/registers/goodsnotes/NfeXmlReader.h"

#include <QXmlStreamReader>
#include <array>
#include <iterator>

namespace vexqz {

namespace {

// The elements whose place the reader looks at. Every other element is Outro: only its text
// (when it is a leaf) and its name, read again at its end, are needed.
enum class Elemento : unsigned char {
    Outro, NfeProc, Nfe, InfNfe, Det, ProcRef, Dup, Cobr, Emit, Dest, Pag, Transp, Ide, IcmsTot, InfProt,
    NProc, IndProc, IndPag,
    // The tax groups of an item whose values the import reads; each tag of a group is read
    // within it only ("vPIS" of PIS is not the "vPIS" of PISST).
    Prod, Icms, Ipi, Pis, PisSt, Cofins, CofinsSt,
};

struct NomeElemento {
    QLatin1String nome;
    Elemento elemento;
};

constexpr NomeElemento kNomes[] = {
    {QLatin1String("nfeProc"), Elemento::NfeProc}, {QLatin1String("NFe"), Elemento::Nfe},
    {QLatin1String("infNFe"), Elemento::InfNfe},   {QLatin1String("det"), Elemento::Det},
    {QLatin1String("procRef"), Elemento::ProcRef}, {QLatin1String("dup"), Elemento::Dup},
    {QLatin1String("cobr"), Elemento::Cobr},       {QLatin1String("emit"), Elemento::Emit},
    {QLatin1String("dest"), Elemento::Dest},       {QLatin1String("pag"), Elemento::Pag},
    {QLatin1String("transp"), Elemento::Transp},   {QLatin1String("ide"), Elemento::Ide},
    {QLatin1String("ICMSTot"), Elemento::IcmsTot}, {QLatin1String("infProt"), Elemento::InfProt},
    {QLatin1String("nProc"), Elemento::NProc},     {QLatin1String("indProc"), Elemento::IndProc},
    {QLatin1String("indPag"), Elemento::IndPag},   {QLatin1String("prod"), Elemento::Prod},
    {QLatin1String("ICMS"), Elemento::Icms},       {QLatin1String("IPI"), Elemento::Ipi},
    {QLatin1String("PIS"), Elemento::Pis},         {QLatin1String("PISST"), Elemento::PisSt},
    {QLatin1String("COFINS"), Elemento::Cofins},   {QLatin1String("COFINSST"), Elemento::CofinsSt},
};

// Read once per element: a comparison by name without building a string of it.
Elemento elementoDe(QStringView nome) {
    for (const NomeElemento& n : kNomes)
        if (nome == n.nome) return n.elemento;
    return Elemento::Outro;
}

bool grupoItem(Elemento e) { return e >= Elemento::Prod; }

// "grupo/", the start of the keys of a group's values, built once for every element.
const QString& prefixo(Elemento e) {
    static const auto prefixos = [] {
        std::array<QString, std::size(kNomes) + 1> p;
        for (const NomeElemento& n : kNomes) p[std::size_t(n.elemento)] = n.nome + QLatin1Char('/');
        return p;
    }();
    return prefixos[std::size_t(e)];
}

struct Nivel {
    Elemento elemento = Elemento::Outro;
    bool temFilho = false;
    QString texto;
};

void guarda(QHash<QString, QString>& h, const QString& prefixo, QStringView nome, const QString& valor) {
    QString chave;
    chave.reserve(prefixo.size() + nome.size());
    chave.append(prefixo).append(nome);
    if (!h.contains(chave)) h.insert(chave, valor);
}

}  // namespace

NfeDocumentoXml leNfeXml(const QByteArray& conteudo) {
    NfeDocumentoXml d;
    if (conteudo.isEmpty()) {
        d.vazio = true;
        return d;
    }
    QXmlStreamReader xml(conteudo);
    // The open elements, root first; the levels' texts are kept for reuse between elements.
    QVector<Nivel> pilha;
    qsizetype profundidade = 0;
    int nivelInfNFe = -1;  // depth of the open infNFe, -1 when none is open
    int nivelDet = -1;
    int pagsAbertos = 0;
    bool raizVista = false;

    while (!xml.atEnd()) {
        const auto tipo = xml.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
            const QStringView ns = xml.namespaceUri();
            if (!ns.isEmpty() && ns != kNamespaceNfe) {
                // Another vocabulary (the signature): nothing of it is read.
                if (profundidade > 0) pilha[profundidade - 1].temFilho = true;
                xml.skipCurrentElement();
                continue;
            }
            const Elemento e = elementoDe(xml.name());
            if (!raizVista) {
                raizVista = true;
                d.raizNfe = e == Elemento::NfeProc || e == Elemento::Nfe;
            }
            if (profundidade > 0) pilha[profundidade - 1].temFilho = true;
            const Elemento pai = profundidade > 0 ? pilha[profundidade - 1].elemento : Elemento::Outro;
            const bool naNota = nivelInfNFe >= 0;
            if (e == Elemento::InfNfe && !naNota && d.raizNfe) {
                d.temInfNFe = true;
                nivelInfNFe = int(profundidade);
            } else if (naNota && nivelDet < 0 && e == Elemento::Det) {
                d.itens.append(NfeItemXml{});
                nivelDet = int(profundidade);
            } else if (!naNota && e == Elemento::Det) {
                ++d.detForaDaNota;
            } else if (naNota && e == Elemento::ProcRef) {
                d.processos.append(NfeProcessoXml{});
            } else if (naNota && e == Elemento::Dup && pai == Elemento::Cobr) {
                d.temDuplicata = true;
            } else if (naNota && pai == Elemento::InfNfe) {
                if (e == Elemento::Emit) d.temEmit = true;
                else if (e == Elemento::Dest) d.temDest = true;
                else if (e == Elemento::Pag) d.temPag = true;
                else if (e == Elemento::Transp) d.temTransp = true;
            } else if (naNota && pai == Elemento::IcmsTot) {
                d.temTotais = true;
            }
            if (e == Elemento::Pag) ++pagsAbertos;
            if (profundidade == pilha.size()) pilha.append(Nivel{});
            Nivel& n = pilha[profundidade++];
            n.elemento = e;
            n.temFilho = false;
            n.texto.clear();
        } else if (tipo == QXmlStreamReader::Characters) {
            // Text beside a child element is never a value: only a leaf's is kept.
            if (profundidade > 0 && !pilha[profundidade - 1].temFilho) pilha[profundidade - 1].texto += xml.text();
        } else if (tipo == QXmlStreamReader::EndElement) {
            if (profundidade == 0) continue;
            const Nivel& n = pilha[--profundidade];
            if (n.elemento == Elemento::Pag) --pagsAbertos;
            if (profundidade == nivelDet) nivelDet = -1;
            if (profundidade == nivelInfNFe) nivelInfNFe = -1;
            if (n.temFilho || profundidade == 0) continue;
            const Elemento pai = pilha[profundidade - 1].elemento;
            const QStringView nome = xml.name();
            if (nivelDet >= 0 && !d.itens.isEmpty()) {
                for (qsizetype i = profundidade - 1; i > nivelDet; --i)
                    if (grupoItem(pilha[i].elemento)) {
                        guarda(d.itens.last().valores, prefixo(pilha[i].elemento), nome, n.texto);
                        break;
                    }
            } else if (nivelInfNFe >= 0) {
                if (pai == Elemento::Ide || pai == Elemento::Emit || pai == Elemento::Dest ||
                    pai == Elemento::IcmsTot || pai == Elemento::Transp) {
                    guarda(d.valores, prefixo(pai), nome, n.texto);
                } else if (n.elemento == Elemento::IndPag && pagsAbertos > 0) {
                    guarda(d.valores, prefixo(Elemento::Pag), nome, n.texto);
                } else if (pai == Elemento::ProcRef && !d.processos.isEmpty()) {
                    NfeProcessoXml& p = d.processos.last();
                    if (n.elemento == Elemento::NProc && !p.temNProc) {
                        p.nProc = n.texto;
                        p.temNProc = true;
                    } else if (n.elemento == Elemento::IndProc && !p.temIndProc) {
                        p.indProc = n.texto;
                        p.temIndProc = true;
                    }
                }
            } else if (pai == Elemento::InfProt && d.raizNfe) {
                guarda(d.valores, prefixo(Elemento::InfProt), nome, n.texto);
            }
        }
    }
    if (xml.hasError()) {
        d.malformado = true;
        d.erro = QStringLiteral("%1 (linha %2, coluna %3)")
                     .arg(xml.errorString())
                     .arg(xml.lineNumber())
                     .arg(xml.columnNumber());
    }
    return d;
}

}  // namespace vexqz
