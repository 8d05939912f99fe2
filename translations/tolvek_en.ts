<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BoxTexts</name>
    <message>
        <source>Толвек</source>
        <translation>Tolvek</translation>
    </message>
</context>
<context>
    <name>Community</name>
    <message>
        <source>Люди</source>
        <translation>Humans</translation>
    </message>
    <message>
        <source>Гномы</source>
        <translation>Gnomes</translation>
    </message>
    <message>
        <source>Эльфы</source>
        <translation>Elves</translation>
    </message>
    <message>
        <source>Орки</source>
        <translation>Orcs</translation>
    </message>
    <message>
        <source>Тёмные</source>
        <translation>Dark ones</translation>
    </message>
    <message>
        <source>Хоббиты</source>
        <translation>Hobbits</translation>
    </message>
    <message>
        <source>© Команда Толвек</source>
        <translation>© The Tolvek team</translation>
    </message>
    <message>
        <source>Рисунки: Толвек-арт</source>
        <translation>Art: Tolvek Art</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>Ввод</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Добавить вещь</source>
        <translation>Add thing</translation>
    </message>
    <message>
        <source>Удалить вещь</source>
        <translation>Delete thing</translation>
    </message>
</context>
<context>
    <name>NewIdentifier</name>
    <message>
        <source>Идентификатор не введён</source>
        <translation>No identifier entered</translation>
    </message>
    <message>
        <source>Идентификатор не может начинаться или кончаться пробелом</source>
        <translation>An identifier cannot begin or end with a space</translation>
    </message>
    <message>
        <source>Идентификатор не может содержать символы [ ] =</source>
        <translation>An identifier cannot contain the characters [ ] =</translation>
    </message>
    <message>
        <source>Идентификатор не может содержать управляющие символы</source>
        <translation>An identifier cannot contain control characters</translation>
    </message>
    <message>
        <source>Идентификатор не может содержать символы, которых нет в кодировке Windows-1251</source>
        <translation>An identifier cannot contain characters that Windows-1251 lacks</translation>
    </message>
</context>
<context>
    <name>QtBoxes</name>
    <message>
        <source>Перезаписать</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Загрузить с диска</source>
        <translation>Load from disk</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Открыть файл вещей…</source>
        <translation>Open a things file…</translation>
    </message>
    <message>
        <source>Выбрать каталог…</source>
        <translation>Choose a catalogue…</translation>
    </message>
    <message>
        <source>Продолжить без каталога</source>
        <translation>Go on without a catalogue</translation>
    </message>
</context>
<context>
    <name>StatEditors</name>
    <message>
        <source>Мин.урон:</source>
        <translation>Min.dmg:</translation>
    </message>
    <message>
        <source>Мин. урон оружием</source>
        <translation>Minimum weapon damage</translation>
    </message>
    <message>
        <source>Макс.урон:</source>
        <translation>Max.dmg:</translation>
    </message>
    <message>
        <source>Макс. урон оружием</source>
        <translation>Maximum weapon damage</translation>
    </message>
    <message>
        <source>Сила:</source>
        <translation>Strength:</translation>
    </message>
    <message>
        <source>Сила</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>Ловкость:</source>
        <translation>Dexterity:</translation>
    </message>
    <message>
        <source>Ловкость</source>
        <translation>Dexterity</translation>
    </message>
    <message>
        <source>Реакция:</source>
        <translation>Reaction:</translation>
    </message>
    <message>
        <source>Реакция</source>
        <translation>Reaction</translation>
    </message>
    <message>
        <source>Злость:</source>
        <translation>Spite:</translation>
    </message>
    <message>
        <source>Злость</source>
        <translation>Spite</translation>
    </message>
    <message>
        <source>Удача:</source>
        <translation>Luck:</translation>
    </message>
    <message>
        <source>Удача</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>Сложение:</source>
        <translation>Constitution:</translation>
    </message>
    <message>
        <source>Сложение</source>
        <translation>Constitution</translation>
    </message>
    <message>
        <source>Кул.бой:</source>
        <translation>Fists:</translation>
    </message>
    <message>
        <source>Кул.бой</source>
        <translation>Fist fighting</translation>
    </message>
    <message>
        <source>Защита:</source>
        <translation>Defence:</translation>
    </message>
    <message>
        <source>Защита</source>
        <translation>Defence</translation>
    </message>
    <message>
        <source>Вл.оружием:</source>
        <translation>Weapons:</translation>
    </message>
    <message>
        <source>Вл.оружием</source>
        <translation>Weapon skill</translation>
    </message>
    <message>
        <source>Меткость:</source>
        <translation>Accuracy:</translation>
    </message>
    <message>
        <source>Меткость</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>Об.уворота:</source>
        <translation>Am.dodge:</translation>
    </message>
    <message>
        <source>Об.уворота</source>
        <translation>Dodge amulet</translation>
    </message>
    <message>
        <source>Об.удачи:</source>
        <translation>Am.luck:</translation>
    </message>
    <message>
        <source>Об.удачи</source>
        <translation>Luck amulet</translation>
    </message>
    <message>
        <source>Об.Ответа:</source>
        <translation>Am.counter:</translation>
    </message>
    <message>
        <source>Об.ответа</source>
        <translation>Counter amulet</translation>
    </message>
    <message>
        <source>Об.крита:</source>
        <translation>Am.crit:</translation>
    </message>
    <message>
        <source>Об.крита</source>
        <translation>Critical amulet</translation>
    </message>
    <message>
        <source>Об.уворота противника</source>
        <translation>Foe&apos;s dodge amulet</translation>
    </message>
    <message>
        <source>Об.удачи противника</source>
        <translation>Foe&apos;s luck amulet</translation>
    </message>
    <message>
        <source>Об.ответа противника</source>
        <translation>Foe&apos;s counter amulet</translation>
    </message>
    <message>
        <source>Об.крита противника</source>
        <translation>Foe&apos;s critical amulet</translation>
    </message>
    <message>
        <source>Бр.головы:</source>
        <translation>Head:</translation>
    </message>
    <message>
        <source>Броня головы</source>
        <translation>Head armour</translation>
    </message>
    <message>
        <source>Бр.тела:</source>
        <translation>Body:</translation>
    </message>
    <message>
        <source>Броня тела</source>
        <translation>Body armour</translation>
    </message>
    <message>
        <source>Бр.рук:</source>
        <translation>Hands:</translation>
    </message>
    <message>
        <source>Броня рук</source>
        <translation>Hand armour</translation>
    </message>
    <message>
        <source>Бр.ног:</source>
        <translation>Feet:</translation>
    </message>
    <message>
        <source>Броня ног</source>
        <translation>Foot armour</translation>
    </message>
    <message>
        <source>Кул.бой противника</source>
        <translation>Foe&apos;s fist fighting</translation>
    </message>
    <message>
        <source>Защита противника</source>
        <translation>Foe&apos;s defence</translation>
    </message>
    <message>
        <source>Вл.оружием противника</source>
        <translation>Foe&apos;s weapon skill</translation>
    </message>
    <message>
        <source>Меткость противника</source>
        <translation>Foe&apos;s accuracy</translation>
    </message>
</context>
<context>
    <name>TableTexts</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Таблица TSV (*.tsv)</source>
        <translation>TSV table (*.tsv)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>ThingTexts</name>
    <message>
        <source>Тип %1</source>
        <translation>Type %1</translation>
    </message>
    <message>
        <source>своя</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>нет в каталоге: %1</source>
        <translation>not in the catalogue: %1</translation>
    </message>
    <message>
        <source>каталог %1</source>
        <translation>catalogue %1</translation>
    </message>
</context>
<context>
    <name>ThingsTableColumns</name>
    <message>
        <source>Идентификатор</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Осталось</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Картинка</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Идентификатор вещи (имя её раздела в файле)</source>
        <translation>Thing identifier (the name of its section in the file)</translation>
    </message>
    <message>
        <source>Name: название вещи</source>
        <translation>Name: the thing&apos;s name</translation>
    </message>
    <message>
        <source>Type: тип вещи по каталогу</source>
        <translation>Type: the thing&apos;s type in the catalogue</translation>
    </message>
    <message>
        <source>Осталось статов</source>
        <translation>Stats left</translation>
    </message>
    <message>
        <source>ImageID: картинка из каталога (0 — своя)</source>
        <translation>ImageID: the stock picture (0 for a custom one)</translation>
    </message>
    <message>
        <source>Картинка вещи</source>
        <translation>Thing picture</translation>
    </message>
    <message>
        <source>Проверка вещи, как после сохранения</source>
        <translation>The thing checked as after a save</translation>
    </message>
</context>
<context>
    <name>ThingsTableEdits</name>
    <message>
        <source>Ячейка «%1», %2: %3</source>
        <translation>Cell “%1”, %2: %3</translation>
    </message>
    <message>
        <source>Ячейка «%1»: этот столбец не изменяется</source>
        <translation>Cell “%1”: this column cannot be changed</translation>
    </message>
    <message>
        <source>Файл вещей не открыт</source>
        <translation>No things file is open</translation>
    </message>
    <message>
        <source>%1: изменена другой программой, пока правка готовилась; ничего не записано</source>
        <translation>%1: changed by another program while the edit was prepared; nothing was written</translation>
    </message>
    <message>
        <source>Удаление вещи</source>
        <translation>Delete thing</translation>
    </message>
    <message>
        <source>Удаление %1 вещей</source>
        <translation>Delete %1 things</translation>
    </message>
    <message>
        <source>Импорт таблицы</source>
        <translation>Import table</translation>
    </message>
</context>
<context>
    <name>WindowShortcuts</name>
    <message>
        <source>Отменить последнее изменение</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>Повторить отменённое изменение</source>
        <translation>Redo the change undone</translation>
    </message>
    <message>
        <source>Добавить вещь</source>
        <translation>Add a thing</translation>
    </message>
    <message>
        <source>Удалить вещь (в поле ввода: удалить слово)</source>
        <translation>Delete the thing (in a text box: delete a word)</translation>
    </message>
    <message>
        <source>Сохранить файл</source>
        <translation>Save the file</translation>
    </message>
    <message>
        <source>Сохранить файл под другим именем</source>
        <translation>Save the file under another name</translation>
    </message>
    <message>
        <source>Открыть файл вещей</source>
        <translation>Open a things file</translation>
    </message>
    <message>
        <source>Закрыть окно</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Загрузить картинку вещи из файла</source>
        <translation>Load the thing&apos;s picture from a file</translation>
    </message>
    <message>
        <source>Найти вещь по идентификатору или названию</source>
        <translation>Find a thing by its identifier or name</translation>
    </message>
    <message>
        <source>Открыть таблицу вещей</source>
        <translation>Open the things table</translation>
    </message>
    <message>
        <source>Проверить вещи файла</source>
        <translation>Check the file&apos;s things</translation>
    </message>
    <message>
        <source>Показать эти клавиши</source>
        <translation>Show these keys</translation>
    </message>
    <message>
        <source>Копировать ячейки таблицы</source>
        <translation>Copy cells of the table</translation>
    </message>
    <message>
        <source>Вставить ячейки в таблицу</source>
        <translation>Paste cells into the table</translation>
    </message>
</context>
<context>
    <name>WindowStatusBar</name>
    <message numerus="yes">
        <source>%n вещь</source>
        <translation>
            <numerusform>%n thing</numerusform>
            <numerusform>%n things</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n замечание</source>
        <translation>
            <numerusform>%n problem</numerusform>
            <numerusform>%n problems</numerusform>
        </translation>
    </message>
    <message>
        <source>нет замечаний</source>
        <translation>no problems</translation>
    </message>
</context>
<context>
    <name>tolvek::EditHistory</name>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Отменить «%1»</source>
        <translation>&amp;Undo “%1”</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Повторить «%1»</source>
        <translation>&amp;Redo “%1”</translation>
    </message>
</context>
<context>
    <name>tolvek::GalleryWidget</name>
    <message>
        <source>ID %1, %2 × %3</source>
        <translation>ID %1, %2 × %3</translation>
    </message>
    <message>
        <source>Картинки каталога</source>
        <translation>Catalogue pictures</translation>
    </message>
    <message>
        <source>Выбранная картинка становится картинкой вещи</source>
        <translation>The picture chosen becomes the thing&apos;s picture</translation>
    </message>
    <message>
        <source>Картинка %1 из %2 не прочитана</source>
        <translation>Picture %1 of %2 could not be read</translation>
    </message>
    <message>
        <source>Картинка ID %1, %2 на %3</source>
        <translation>Picture ID %1, %2 by %3</translation>
    </message>
</context>
<context>
    <name>tolvek::GifAnimator</name>
    <message>
        <source>Картинка слишком велика для анимации: показан только первый кадр</source>
        <translation>The picture is too large to animate: only its first frame is shown</translation>
    </message>
    <message>
        <source>Картинку не удалось показать: её данные повреждены</source>
        <translation>The picture cannot be shown: its data is damaged</translation>
    </message>
    <message>
        <source>Картинка слишком велика: она не показана</source>
        <translation>The picture is too large: it is not shown</translation>
    </message>
</context>
<context>
    <name>tolvek::KeysBox</name>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>Перейти к следующему или предыдущему полю окна</source>
        <translation>Go to the next or the previous field of the window</translation>
    </message>
    <message>
        <source>Стрелки, Home, End</source>
        <translation>Arrows, Home, End</translation>
    </message>
    <message>
        <source>В картинках каталога: перейти к другой картинке</source>
        <translation>In the catalogue&apos;s pictures: go to another picture</translation>
    </message>
    <message>
        <source>Enter, Пробел</source>
        <translation>Enter, Space</translation>
    </message>
    <message>
        <source>В картинках каталога: сделать картинку картинкой вещи; на кнопке: нажать её</source>
        <translation>In the catalogue&apos;s pictures: make the picture the thing&apos;s picture; on a button: press it</translation>
    </message>
    <message>
        <source>Alt+Вниз</source>
        <translation>Alt+Down</translation>
    </message>
    <message>
        <source>В поле файла: выбрать файл вещей</source>
        <translation>In the file box: choose a things file</translation>
    </message>
    <message>
        <source>Alt+буква</source>
        <translation>Alt+letter</translation>
    </message>
    <message>
        <source>Открыть меню по подчёркнутой букве, в русской раскладке или на той же клавише в латинской</source>
        <translation>Open a menu by its underlined letter, in the Russian layout or on the same key in the Latin one</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>В таблице вещей, на идентификаторе: показать вещь в главном окне</source>
        <translation>In the things table, on an identifier: show the thing in the main window</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Клавиши программы</source>
        <translation>The program&apos;s keys</translation>
    </message>
    <message>
        <source>Что делают</source>
        <translation>What they do</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>tolvek::MainWindow</name>
    <message>
        <source>Введите идентификатор вещи</source>
        <translation>Enter the thing identifier</translation>
    </message>
    <message>
        <source>Выберите файл вещей</source>
        <translation>Choose a things file</translation>
    </message>
    <message>
        <source>Файл:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Имя файла с вещами</source>
        <translation>Things file name</translation>
    </message>
    <message>
        <source>Файлы вещей (*.prt)</source>
        <translation>Things files (*.prt)</translation>
    </message>
    <message>
        <source>Вещь:</source>
        <translation>Thing:</translation>
    </message>
    <message>
        <source>Идентификатор вещи</source>
        <translation>Thing identifier</translation>
    </message>
    <message>
        <source>Добавить вещь</source>
        <translation>Add thing</translation>
    </message>
    <message>
        <source>Удалить вещь</source>
        <translation>Delete thing</translation>
    </message>
    <message>
        <source>Сохранить файл</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Вещь «%1» изменена на диске другой программой.</source>
        <translation>Another program has changed the thing “%1” on disk.</translation>
    </message>
    <message>
        <source>Сохранить изменения вещи «%1»?</source>
        <translation>Save the changes to the thing “%1”?</translation>
    </message>
    <message>
        <source>Таблица вещей…</source>
        <translation>Things table…</translation>
    </message>
    <message>
        <source>Сохранить вещь</source>
        <translation>Save thing</translation>
    </message>
    <message>
        <source>Идентификатор не введён</source>
        <translation>No identifier entered</translation>
    </message>
    <message>
        <source>Такой идентификатор существует</source>
        <translation>This identifier already exists</translation>
    </message>
    <message>
        <source>Удалить вещь «%1»?</source>
        <translation>Delete the thing “%1”?</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить эту вещь?</source>
        <translation>Do you really want to delete this thing?</translation>
    </message>
    <message>
        <source>Удаление</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Картинка из каталога</source>
        <translation>Stock picture</translation>
    </message>
    <message>
        <source>Выберите рисунок</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>CompuServe GIF Image (*.gif)</source>
        <translation>CompuServe GIF Image (*.gif)</translation>
    </message>
    <message>
        <source>Картинка из файла</source>
        <translation>Picture from a file</translation>
    </message>
    <message>
        <source>Загрузить картинку из файла…</source>
        <translation>Load picture from file…</translation>
    </message>
    <message>
        <source>Сохранить картинку как…</source>
        <translation>Save picture as…</translation>
    </message>
    <message>
        <source>Убрать картинку</source>
        <translation>Remove picture</translation>
    </message>
    <message>
        <source>Сохранить картинку как</source>
        <translation>Save picture as</translation>
    </message>
    <message>
        <source>Выбрать файл вещей</source>
        <translation>Choose a things file</translation>
    </message>
    <message>
        <source>Список вещей</source>
        <translation>List of things</translation>
    </message>
    <message>
        <source>%1, значок</source>
        <translation>%1, icon</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Добавить вещь…</source>
        <translation>&amp;Add a thing…</translation>
    </message>
    <message>
        <source>&amp;Удалить вещь</source>
        <translation>&amp;Delete the thing</translation>
    </message>
    <message>
        <source>&amp;Найти вещь…</source>
        <translation>&amp;Find a thing…</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Таблица вещей</source>
        <translation>&amp;Things table</translation>
    </message>
    <message>
        <source>&amp;Проверка</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Клавиши</source>
        <translation>&amp;Keys</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Сохранить &amp;как…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>Сохранить файл вещей как</source>
        <translation>Save the things file as</translation>
    </message>
    <message>
        <source>&amp;Недавние</source>
        <translation>&amp;Recent</translation>
    </message>
    <message>
        <source>%1 %2 — %3</source>
        <translation>%1 %2 — %3</translation>
    </message>
    <message>
        <source>Нет недавних файлов</source>
        <translation>No recent files</translation>
    </message>
    <message>
        <source>Выберите каталог картинок</source>
        <translation>Choose a picture catalogue</translation>
    </message>
    <message>
        <source>Каталоги картинок (*.mdb *.sqlite *.db)</source>
        <translation>Picture catalogues (*.mdb *.sqlite *.db)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Каталог картинок %1 не найден. Он искался в папках: %2.

Без каталога список типов пуст, а в галерее нет картинок. Откройте файл вещей, и будет прочитан каталог, лежащий рядом с ним, или выберите файл каталога.</source>
        <translation>The picture catalogue %1 was not found. It was looked for in the folders: %2.

Without a catalogue the type list is empty and the gallery has no pictures. Open a things file, and the catalogue beside it will be read, or choose a catalogue file.</translation>
    </message>
</context>
<context>
    <name>tolvek::PicturePreview</name>
    <message>
        <source>%1 × %2, %3 байт</source>
        <translation>%1 × %2, %3 bytes</translation>
    </message>
</context>
<context>
    <name>tolvek::ProgressBox</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tolvek::StatEditorsPanel</name>
    <message>
        <source>Кол.статов:</source>
        <translation>Stats:</translation>
    </message>
    <message>
        <source>Максимум статов</source>
        <translation>Stat budget</translation>
    </message>
    <message>
        <source>Осталось статов</source>
        <translation>Stats left</translation>
    </message>
    <message>
        <source>читается как %1</source>
        <translation>reads as %1</translation>
    </message>
    <message>
        <source>Максимум статов: сколько статов может стоить вещь</source>
        <translation>Stat maximum: how many stat points the thing may cost</translation>
    </message>
    <message>
        <source>Сколько остаётся от максимума статов после статов вещи</source>
        <translation>How much of the stat maximum is left after the thing&apos;s stats</translation>
    </message>
    <message>
        <source>нет в файле</source>
        <translation>not in the file</translation>
    </message>
</context>
<context>
    <name>tolvek::TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About Tolvek</translation>
    </message>
    <message>
        <source>Толвек v.3.1</source>
        <translation>Tolvek v.3.1</translation>
    </message>
    <message>
        <source>Замечания и предложения (e-mail)</source>
        <translation>Comments and suggestions (e-mail)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tolvek::ThingEditor</name>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Навание вещи</source>
        <translation>Thing name</translation>
    </message>
    <message>
        <source>Тип:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Тип вещи</source>
        <translation>Thing type</translation>
    </message>
    <message>
        <source>Изображение вещи</source>
        <translation>Thing picture</translation>
    </message>
    <message>
        <source>Список типов</source>
        <translation>List of types</translation>
    </message>
    <message>
        <source>Картинка из каталога, ID %1, которой в каталоге нет</source>
        <translation>Catalogue picture, ID %1, which the catalogue does not have</translation>
    </message>
    <message>
        <source>Картинка из каталога, ID %1</source>
        <translation>Catalogue picture, ID %1</translation>
    </message>
    <message>
        <source>Своя картинка вещи</source>
        <translation>The thing&apos;s own picture</translation>
    </message>
    <message>
        <source>Нет картинки</source>
        <translation>No picture</translation>
    </message>
</context>
<context>
    <name>tolvek::ThingFinder</name>
    <message>
        <source>Идентификатор или название</source>
        <translation>Identifier or name</translation>
    </message>
    <message>
        <source>Найти вещь</source>
        <translation>Find a thing</translation>
    </message>
    <message>
        <source>Найденные вещи</source>
        <translation>Things found</translation>
    </message>
</context>
<context>
    <name>tolvek::ThingsDocument</name>
    <message>
        <source>Вещь «%1» изменена на диске другой программой.</source>
        <translation>Another program has changed the thing “%1” on disk.</translation>
    </message>
    <message>
        <source>Запись файла «%1» была прервана, но успела закончиться: файл цел, его резервная копия удалена.</source>
        <translation>Writing the file “%1” was interrupted but had finished: the file is whole, and its backup has been removed.</translation>
    </message>
    <message>
        <source>Запись файла «%1» была прервана на середине: его прежнее содержимое восстановлено из резервной копии, последнее сохранение в нём потеряно.</source>
        <translation>Writing the file “%1” was interrupted halfway: its previous content has been restored from the backup, and the last save to it is lost.</translation>
    </message>
    <message>
        <source>Запись файла «%1» была прервана до того, как изменила его: файл цел, его резервная копия удалена.</source>
        <translation>Writing the file “%1” was interrupted before it changed the file: the file is whole, and its backup has been removed.</translation>
    </message>
    <message>
        <source>Запись файла «%1» была прервана, и восстановить его не удалось (%2): файл может быть испорчен. Его прежнее содержимое сохранено в «%3»</source>
        <translation>Writing the file “%1” was interrupted, and it could not be restored (%2): the file may be damaged. Its previous content is kept in “%3”</translation>
    </message>
    <message>
        <source>Файл вещей занят другой программой…</source>
        <translation>Another program is using the things file…</translation>
    </message>
    <message>
        <source>Чтение каталога…</source>
        <translation>Reading the catalogue…</translation>
    </message>
</context>
<context>
    <name>tolvek::ThingsTableFilter</name>
    <message>
        <source>показано %1 из %2</source>
        <translation>%1 of %2 shown</translation>
    </message>
</context>
<context>
    <name>tolvek::ThingsTableModel</name>
    <message>
        <source>нет %1</source>
        <translation>missing %1</translation>
    </message>
    <message>
        <source>АнтиОбереги &gt; 0</source>
        <translation>Anti-amulets &gt; 0</translation>
    </message>
    <message>
        <source>АнтиНавыки &gt; 0</source>
        <translation>Anti-skills &gt; 0</translation>
    </message>
    <message>
        <source>в порядке</source>
        <translation>fine</translation>
    </message>
    <message>
        <source> (первый недостающий стат: %1)</source>
        <translation> (first missing stat: %1)</translation>
    </message>
    <message>
        <source>Вещь полная, предупреждений нет</source>
        <translation>The thing is complete, with no warnings</translation>
    </message>
    <message>
        <source>читается как 0</source>
        <translation>reads as 0</translation>
    </message>
    <message>
        <source>Type = %1</source>
        <translation>Type = %1</translation>
    </message>
    <message>
        <source>Enter или двойной щелчок: открыть в главном окне</source>
        <translation>Enter or double-click: open in the main window</translation>
    </message>
</context>
<context>
    <name>tolvek::ThingsTableWindow</name>
    <message>
        <source>В выделении нет изменяемых ячеек</source>
        <translation>The selection has no cells that can be changed</translation>
    </message>
    <message>
        <source>Изменение ячейки</source>
        <translation>Edit cell</translation>
    </message>
    <message>
        <source>Заполнение %1 ячеек</source>
        <translation>Fill %1 cells</translation>
    </message>
    <message>
        <source>Выберите ячейку для вставки</source>
        <translation>Choose a cell to paste into</translation>
    </message>
    <message>
        <source>Вставка не помещается: в строке %1 ячеек правее последнего столбца</source>
        <translation>The paste does not fit: row %1 has cells beyond the last column</translation>
    </message>
    <message>
        <source>Вставка не помещается: в ней %1 строк, а ниже ячейки %2 строк</source>
        <translation>The paste does not fit: it has %1 rows, the table only %2 from the cell down</translation>
    </message>
    <message>
        <source>Ячейка %1, %2: этот столбец не изменяется</source>
        <translation>Cell %1, %2: this column cannot be changed</translation>
    </message>
    <message numerus="yes">
        <source>Вставка %n ячеек</source>
        <translation>
            <numerusform>Paste %n cell</numerusform>
            <numerusform>Paste %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>Удалить вещь %1?</source>
        <translation>Delete the thing %1?</translation>
    </message>
    <message>
        <source>Удалить выделенные вещи (%1)?</source>
        <translation>Delete the %1 selected things?</translation>
    </message>
    <message>
        <source>Удаление</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Экспорт таблицы</source>
        <translation>Export table</translation>
    </message>
    <message>
        <source>Не удалось записать %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Импорт таблицы</source>
        <translation>Import table</translation>
    </message>
    <message>
        <source>Не удалось прочитать %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <source>Добавить вещи, которых нет в файле?</source>
        <translation>Add the things that the file lacks?</translation>
    </message>
    <message>
        <source>Изменено вещей: %1</source>
        <translation>Things changed: %1</translation>
    </message>
    <message>
        <source>Поиск по идентификатору или названию</source>
        <translation>Search by identifier or name</translation>
    </message>
    <message>
        <source>только с ошибками</source>
        <translation>only with faults</translation>
    </message>
    <message>
        <source>Экспорт…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Импорт…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Файл вещей не открыт.
Откройте его в главном окне (Ctrl+O) или запустите «tolvek --table ФАЙЛ».</source>
        <translation>No things file is open.
Open one in the main window (Ctrl+O) or start “tolvek --table FILE”.</translation>
    </message>
    <message>
        <source>Все типы</source>
        <translation>All types</translation>
    </message>
    <message>
        <source>Вещи</source>
        <translation>Things</translation>
    </message>
    <message>
        <source>Вещи — %1</source>
        <translation>Things — %1</translation>
    </message>
    <message>
        <source>Тип:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Поиск вещей</source>
        <translation>Search things</translation>
    </message>
    <message>
        <source>Очистить поиск</source>
        <translation>Clear the search</translation>
    </message>
    <message>
        <source>Список типов</source>
        <translation>List of types</translation>
    </message>
    <message>
        <source>Записать показанные вещи в файл CSV, TSV или JSON</source>
        <translation>Write the things shown to a CSV, TSV or JSON file</translation>
    </message>
    <message>
        <source>Взять значения вещей из файла CSV, TSV или JSON</source>
        <translation>Take the things&apos; values from a CSV, TSV or JSON file</translation>
    </message>
    <message>
        <source>Таблица вещей</source>
        <translation>Things table</translation>
    </message>
</context>
<context>
    <name>tolvek::WindowStatusBar</name>
    <message>
        <source>Замечания проверки</source>
        <translation>Problems found by the check</translation>
    </message>
    <message>
        <source>Сохранено: %1, %2</source>
        <translation>Saved: %1, %2</translation>
    </message>
</context>
</TS>
