-- The reference database "dati.mdb": the classifiers the program reads and
-- never writes. Trees link a row to its parent by pid (0 at the top level)
-- and are shown in id order. Text is UTF-8.

-- Diagnoses, ICD-10 style. Group rows carry their code range in brackets;
-- a code with sub-codes (J45) is itself a diagnosis that can be picked.
CREATE TABLE diagnozes (
    id INTEGER PRIMARY KEY,
    pid INTEGER NOT NULL DEFAULT 0,
    kods VARCHAR(10),
    diag VARCHAR(255));
CREATE INDEX diagnozes_pid ON diagnozes (pid);
CREATE INDEX diagnozes_kods ON diagnozes (kods);

INSERT INTO diagnozes (id, pid, kods, diag) VALUES
 (1, 0, '(A00-B99)', 'Dažas infekcijas un parazitāras slimības'),
 (2, 1, '(A00-A09)', 'Zarnu infekcijas slimības'),
 (3, 2, 'A08.4', 'Vīrusu zarnu infekcija, neprecizēta'),
 (4, 2, 'A09', 'Infekcioza rakstura caureja un gastroenterīts'),
 (5, 1, '(B00-B09)', 'Vīrusu infekcijas ar ādas un gļotādu bojājumiem'),
 (6, 5, 'B01.9', 'Vējbakas bez komplikācijām'),
 (7, 5, 'B02.9', 'Jostas roze bez komplikācijām'),
 (8, 0, '(E00-E90)', 'Endokrīnās, uztures un vielmaiņas slimības'),
 (9, 8, 'E03.9', 'Hipotireoze, neprecizēta'),
 (10, 8, 'E11.9', 'Insulīnneatkarīgs cukura diabēts bez komplikācijām'),
 (11, 8, 'E66.0', 'Aptaukošanās pārmērīgas enerģijas uzņemšanas dēļ'),
 (12, 8, 'E78.0', 'Tīra hiperholesterinēmija'),
 (13, 0, '(F00-F99)', 'Psihiski un uzvedības traucējumi'),
 (14, 13, 'F32.0', 'Viegla depresīva epizode'),
 (15, 13, 'F41.1', 'Ģeneralizēta trauksme'),
 (16, 13, 'F51.0', 'Neorganisks bezmiegs'),
 (17, 0, '(I00-I99)', 'Asinsrites sistēmas slimības'),
 (18, 17, '(I10-I15)', 'Hipertensīvās slimības'),
 (19, 18, 'I10', 'Esenciāla (primāra) hipertensija'),
 (20, 18, 'I11.9', 'Hipertensīva sirds slimība bez sirds mazspējas'),
 (21, 17, '(I20-I25)', 'Sirds išēmiskā slimība'),
 (22, 21, 'I20.8', 'Citas stenokardijas formas'),
 (23, 21, 'I25.1', 'Aterosklerotiska sirds slimība'),
 (24, 17, 'I83.9', 'Apakšējo ekstremitāšu varikozās vēnas bez čūlas un iekaisuma'),
 (25, 0, '(J00-J99)', 'Elpošanas sistēmas slimības'),
 (26, 25, '(J00-J06)', 'Akūtas augšējo elpceļu infekcijas'),
 (27, 26, 'J00', 'Akūts nazofaringīts (iesnas)'),
 (28, 26, 'J02.9', 'Akūts faringīts, neprecizēts'),
 (29, 26, 'J03.9', 'Akūts tonsilīts, neprecizēts'),
 (30, 26, 'J06.9', 'Akūta augšējo elpceļu infekcija, neprecizēta'),
 (31, 25, 'J18.9', 'Pneimonija, neprecizēta'),
 (32, 25, 'J20.9', 'Akūts bronhīts, neprecizēts'),
 (33, 25, 'J45', 'Astma'),
 (34, 33, 'J45.0', 'Astma ar alerģisko komponentu pārsvaru'),
 (35, 33, 'J45.9', 'Astma, neprecizēta'),
 (36, 0, '(K00-K93)', 'Gremošanas sistēmas slimības'),
 (37, 36, 'K21.9', 'Gastroezofageālā atviļņa slimība bez ezofagīta'),
 (38, 36, 'K29.7', 'Gastrīts, neprecizēts'),
 (39, 36, 'K59.0', 'Aizcietējums'),
 (40, 0, '(L00-L99)', 'Ādas un zemādas audu slimības'),
 (41, 40, 'L02.9', 'Ādas abscess, furunkuls un karbunkuls, neprecizēts'),
 (42, 40, 'L20.9', 'Atopiskais dermatīts, neprecizēts'),
 (43, 40, 'L60.0', 'Ieaudzis nags'),
 (44, 0, '(M00-M99)', 'Skeleta, muskuļu un saistaudu slimības'),
 (45, 44, 'M17.9', 'Ceļa locītavas artroze (gonartroze), neprecizēta'),
 (46, 44, 'M54.2', 'Sāpes kaklā'),
 (47, 44, 'M54.5', 'Muguras lejasdaļas sāpes'),
 (48, 0, '(N00-N99)', 'Uroģenitālās sistēmas slimības'),
 (49, 48, 'N30.0', 'Akūts cistīts'),
 (50, 48, 'N39.0', 'Urīnceļu infekcija, lokalizācija neprecizēta'),
 (51, 0, '(S00-T98)', 'Traumas, saindēšanās un citas ārēju cēloņu sekas'),
 (52, 51, 'S93.4', 'Potītes locītavas sastiepums un sagāzums'),
 (53, 51, 'T14.1', 'Vaļēja brūce, ķermeņa apvidus neprecizēts'),
 (54, 0, '(Z00-Z99)', 'Faktori, kas ietekmē veselības stāvokli un saskari ar veselības aprūpes dienestiem'),
 (55, 54, 'Z00.0', 'Vispārēja medicīniskā izmeklēšana'),
 (56, 54, 'Z00.1', 'Bērna rutīnas veselības pārbaude'),
 (57, 54, 'Z01.4', 'Ginekoloģiskā izmeklēšana'),
 (58, 54, 'Z23.5', 'Nepieciešama imunizācija pret stingumkrampjiem'),
 (59, 54, 'Z34.9', 'Normālas grūtniecības uzraudzība, neprecizēta');

-- Manipulations with their points. Group rows have an empty code.
CREATE TABLE manipulacijas (
    id INTEGER PRIMARY KEY,
    pid INTEGER NOT NULL DEFAULT 0,
    kods VARCHAR(7),
    manip VARCHAR(255),
    punkti INTEGER);
CREATE INDEX manipulacijas_pid ON manipulacijas (pid);
CREATE INDEX manipulacijas_kods ON manipulacijas (kods);

INSERT INTO manipulacijas (id, pid, kods, manip, punkti) VALUES
 (1, 0, '', 'Konsultācijas un apskates', NULL),
 (2, 1, '01001', 'Primārā konsultācija ģimenes ārsta praksē', 20),
 (3, 1, '01002', 'Atkārtota konsultācija', 12),
 (4, 1, '01003', 'Mājas vizīte', 35),
 (5, 1, '01010', 'Profilaktiskā apskate', 25),
 (6, 1, '01011', 'Bērna profilaktiskā apskate', 25),
 (7, 0, '', 'Procedūras', NULL),
 (8, 7, '02001', 'Intramuskulāra injekcija', 4),
 (9, 7, '02002', 'Intravenoza injekcija', 6),
 (10, 7, '02005', 'Pārsiešana', 6),
 (11, 7, '02010', 'Brūces primārā apdare', 15),
 (12, 7, '02011', 'Šuvju noņemšana', 8),
 (13, 7, '02020', 'Ausu skalošana', 6),
 (14, 7, '', 'Ķirurģiskās manipulācijas', NULL),
 (15, 14, '02030', 'Abscesa atvēršana', 25),
 (16, 14, '02031', 'Ieauguša naga ekscīzija', 30),
 (17, 14, '02032', 'Svešķermeņa izņemšana no mīkstajiem audiem', 20),
 (18, 0, '', 'Izmeklējumi', NULL),
 (19, 18, '03001', 'Elektrokardiogramma (EKG)', 18),
 (20, 18, '03002', 'Glikozes noteikšana asinīs ar glikometru', 3),
 (21, 18, '03003', 'Hemoglobīna noteikšana ar ekspresmetodi', 3),
 (22, 18, '03005', 'Arteriālā asinsspiediena diennakts monitorēšana', 30),
 (23, 18, '03010', 'Spirometrija', 20),
 (24, 18, '03020', 'Ginekoloģiskās uztriepes paņemšana', 8),
 (25, 0, '', 'Vakcinācija', NULL),
 (26, 25, '04001', 'Vakcīnas ievadīšana', 5),
 (27, 25, '04002', 'Tuberkulīna prove (Mantū reakcija)', 5);

-- Specialities. P02, P021 and P027 are the family-doctor codes.
CREATE TABLE specialitates (
    id INTEGER PRIMARY KEY,
    kods VARCHAR(6),
    spec VARCHAR(100));

INSERT INTO specialitates (id, kods, spec) VALUES
 (1, 'P02', 'Ģimenes (vispārējās prakses) ārsts'),
 (2, 'P021', 'Primārās veselības aprūpes internists'),
 (3, 'P027', 'Primārās veselības aprūpes pediatrs'),
 (4, 'P01', 'Internists'),
 (5, 'P03', 'Pediatrs'),
 (6, 'P04', 'Ķirurgs'),
 (7, 'P05', 'Ginekologs, dzemdību speciālists'),
 (8, 'P06', 'Neirologs'),
 (9, 'P07', 'Oftalmologs'),
 (10, 'P08', 'Otorinolaringologs'),
 (11, 'P09', 'Kardiologs'),
 (12, 'P10', 'Dermatologs, venerologs'),
 (13, 'P11', 'Psihiatrs'),
 (14, 'P12', 'Narkologs'),
 (15, 'P13', 'Endokrinologs'),
 (16, 'P14', 'Traumatologs, ortopēds'),
 (17, 'P15', 'Urologs'),
 (18, 'P16', 'Radiologs'),
 (19, 'P17', 'Zobārsts');

-- Insurers of the patients' health policies.
CREATE TABLE apdrosinasana (
    id INTEGER PRIMARY KEY,
    kods VARCHAR(10),
    nosaukums VARCHAR(100));

INSERT INTO apdrosinasana (id, kods, nosaukums) VALUES
 (1, 'AP01', 'AAS "Daugavas Veselība"'),
 (2, 'AP02', 'AAS "Gaujas Apdrošināšana"'),
 (3, 'AP03', 'AAS "Baltijas Dzīvība"'),
 (4, 'AP04', 'AAS "Rīgas Medicīnas Apdrošinātājs"'),
 (5, 'AP05', 'AAS "Kurzemes Polise"');

-- Territories with their six-digit codes: towns and districts at the top,
-- their parishes and towns below.
CREATE TABLE pagasti (
    id INTEGER PRIMARY KEY,
    pid INTEGER NOT NULL DEFAULT 0,
    teritorija VARCHAR(100),
    kods VARCHAR(6));
CREATE INDEX pagasti_pid ON pagasti (pid);

INSERT INTO pagasti (id, pid, teritorija, kods) VALUES
 (1, 0, 'Rīga', '010000'),
 (2, 1, 'Centra rajons', '010010'),
 (3, 1, 'Kurzemes rajons', '010020'),
 (4, 1, 'Latgales priekšpilsēta', '010030'),
 (5, 1, 'Vidzemes priekšpilsēta', '010040'),
 (6, 1, 'Zemgales priekšpilsēta', '010050'),
 (7, 1, 'Ziemeļu rajons', '010060'),
 (8, 0, 'Daugavpils', '050000'),
 (9, 0, 'Jelgava', '090000'),
 (10, 0, 'Jūrmala', '130000'),
 (11, 0, 'Liepāja', '170000'),
 (12, 0, 'Cēsu rajons', '420000'),
 (13, 12, 'Cēsis', '420201'),
 (14, 12, 'Līgatne', '420213'),
 (15, 12, 'Priekuļu pagasts', '420284'),
 (16, 12, 'Vaives pagasts', '420296'),
 (17, 0, 'Rīgas rajons', '800000'),
 (18, 17, 'Ķekavas novads', '800800'),
 (19, 18, 'Baldone', '800805'),
 (20, 18, 'Ķekavas pagasts', '800870'),
 (21, 17, 'Olaines pagasts', '800896'),
 (22, 17, 'Salaspils', '801211'),
 (23, 17, 'Stopiņu pagasts', '801296'),
 (24, 0, 'Talsu rajons', '880000'),
 (25, 24, 'Talsi', '880201'),
 (26, 24, 'Sabile', '880213'),
 (27, 24, 'Laucienes pagasts', '880264');

-- The mandatory childhood vaccination schedule: a step is due at the age of
-- vecums days (birth date plus that many days) and for the 30 days from
-- then; a vaccination whose type names the disease (slimiba, case ignored)
-- within those days fulfils it. A step with tikai_meitenem = 1 applies to
-- girls only. Steps are read in id order.
CREATE TABLE vakcinacijas_kalendars (
    id INTEGER PRIMARY KEY,
    slimiba VARCHAR(50) NOT NULL,
    vecums INTEGER NOT NULL,
    tikai_meitenem BOOLEAN NOT NULL DEFAULT 0);

INSERT INTO vakcinacijas_kalendars (id, slimiba, vecums, tikai_meitenem) VALUES
 (0, 'Tuberkuloze', 4, 0),
 (1, 'Difterija', 91, 0),
 (2, 'Difterija', 137, 0),
 (3, 'Difterija', 182, 0),
 (4, 'Difterija', 547, 0),
 (5, 'Difterija', 2557, 0),
 (6, 'Difterija', 5114, 0),
 (7, 'Stingumkrampji', 91, 0),
 (8, 'Stingumkrampji', 137, 0),
 (9, 'Stingumkrampji', 182, 0),
 (10, 'Stingumkrampji', 547, 0),
 (11, 'Stingumkrampji', 2557, 0),
 (12, 'Stingumkrampji', 5114, 0),
 (13, 'Garais klepus', 91, 0),
 (14, 'Garais klepus', 137, 0),
 (15, 'Garais klepus', 182, 0),
 (16, 'Garais klepus', 547, 0),
 (17, 'Poliomielīts', 91, 0),
 (18, 'Poliomielīts', 137, 0),
 (19, 'Poliomielīts', 182, 0),
 (20, 'Poliomielīts', 547, 0),
 (21, 'Poliomielīts', 2557, 0),
 (22, 'Poliomielīts', 5114, 0),
 (23, 'Masalas', 456, 0),
 (24, 'Masalas', 4383, 0),
 (25, 'Epidēmiskais parotīts', 456, 0),
 (26, 'Masaliņas', 456, 0),
 (27, 'Masaliņas', 4383, 1),
 (28, 'Haemophilus influenzae', 91, 0),
 (29, 'Haemophilus influenzae', 137, 0),
 (30, 'Haemophilus influenzae', 182, 0);
