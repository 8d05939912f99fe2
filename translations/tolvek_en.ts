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
    <name>CatalogueErrors</name>
    <message>
        <source>Не удалось записать каталог картинок «%1».</source>
        <translation>Could not write the picture catalogue “%1”.</translation>
    </message>
    <message>
        <source>Не удалось прочитать каталог картинок «%1».</source>
        <translation>Could not read the picture catalogue “%1”.</translation>
    </message>
    <message>
        <source>Не удалось прочитать каталог картинок «%1»: %2.</source>
        <translation>Could not read the picture catalogue “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать каталог картинок «%1»: его нет ни в одной из папок, где его искали: %2.</source>
        <translation>Could not read the picture catalogue “%1”: it is in none of the folders it was looked for in: %2.</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 мс</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>каталог должен быть базой Access 97–2003 или SQLite 3</source>
        <translation>the catalogue must be an Access 97–2003 or SQLite 3 database</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>файл не открывается</source>
        <translation>the file does not open</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это именованный канал, а не файл</source>
        <translation>it is a named pipe, not a file</translation>
    </message>
    <message>
        <source>это устройство, а не файл</source>
        <translation>it is a device, not a file</translation>
    </message>
    <message>
        <source>это сокет, а не файл</source>
        <translation>it is a socket, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>это не база Access и не база SQLite 3</source>
        <translation>it is neither an Access nor an SQLite 3 database</translation>
    </message>
    <message>
        <source>это база Access 97 в кодовой странице %1, текст которой программа не читает; назовите кодовую страницу её текста параметром --catalogue-code-page (1251 для русского текста)</source>
        <translation>it is an Access 97 database in code page %1, whose text this program cannot read; name the code page of its text with --catalogue-code-page (1251 for Russian text)</translation>
    </message>
    <message>
        <source>в столбце %1 таблицы %2 есть текст не в кодовой странице %3; назовите кодовую страницу его текста параметром --catalogue-code-page (1251 для русского текста)</source>
        <translation>column %1 of table %2 holds text that is not in code page %3; name the code page of its text with --catalogue-code-page (1251 for Russian text)</translation>
    </message>
    <message>
        <source>это база Access 2007 или новее, а %1</source>
        <translation>it is an Access 2007 or later database, but %1</translation>
    </message>
    <message>
        <source>файл повреждён</source>
        <translation>the file is damaged</translation>
    </message>
    <message>
        <source>его заняла другая программа</source>
        <translation>another program has it locked</translation>
    </message>
    <message>
        <source>в файле «%1» рядом с ним ждут изменения, которых в нём ещё нет (его открыла другая программа или закончила работу, не закрыв его)</source>
        <translation>changes not yet in it wait in the file “%1” beside it (another program has it open or ended without closing it)</translation>
    </message>
    <message>
        <source>в нём нет таблицы %1</source>
        <translation>it has no table %1</translation>
    </message>
    <message>
        <source>в таблице %1 нет столбца %2</source>
        <translation>table %1 has no column %2</translation>
    </message>
    <message>
        <source>в столбце %1 таблицы %2 есть значение, которое не читается</source>
        <translation>column %1 of table %2 holds a value that cannot be read</translation>
    </message>
    <message>
        <source>%1 в нём — не таблица, а представление или виртуальная таблица</source>
        <translation>%1 in it is not a table but a view or a virtual table</translation>
    </message>
    <message>
        <source>в нём есть значение больше %1</source>
        <translation>it holds a value larger than %1</translation>
    </message>
    <message>
        <source>чтение дало бы больше %1 строк — больше, чем может быть в каталоге</source>
        <translation>the read would give more than %1 rows, more than a catalogue can hold</translation>
    </message>
    <message>
        <source>чтение дало бы больше %1 — больше, чем может быть в каталоге</source>
        <translation>the read would give more than %1, more than a catalogue can hold</translation>
    </message>
    <message>
        <source>чтение не закончилось за %1</source>
        <translation>the read did not finish within %1</translation>
    </message>
    <message>
        <source>чтение отменено</source>
        <translation>the read was cancelled</translation>
    </message>
    <message>
        <source>не установлена программа, которая его читает (искали: %1)</source>
        <translation>the program that reads it is not installed (looked for in: %1)</translation>
    </message>
    <message>
        <source>не удалось запустить программу, которая его читает</source>
        <translation>the program that reads it could not be started</translation>
    </message>
    <message>
        <source>его чтение требует больше памяти, чем нужно каталогу</source>
        <translation>reading it takes more memory than a catalogue needs</translation>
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
    <name>ConflictMarkersRefusal</name>
    <message>
        <source>до первой вещи: строка %1</source>
        <translation>before the first thing: line %1</translation>
    </message>
    <message>
        <source>вещь «%1»: строка %2</source>
        <translation>thing “%1”: line %2</translation>
    </message>
    <message>
        <source>вещь «%1», ключ %2: строка %3</source>
        <translation>thing “%1”, key %2: line %3</translation>
    </message>
    <message>
        <source>строка %1: блок конфликта не закрыт</source>
        <translation>line %1: a conflict block that is never closed</translation>
    </message>
    <message>
        <source>строка %1: метка конфликта вне блока</source>
        <translation>line %1: a conflict marker outside a block</translation>
    </message>
    <message numerus="yes">
        <source>Файл «%1» не открыт: в нём остались конфликты слияния git (%n), отмеченные строками «&lt;&lt;&lt;&lt;&lt;&lt;&lt;», «=======» и «&gt;&gt;&gt;&gt;&gt;&gt;&gt;»:</source>
        <translation>
            <numerusform>The file “%1” was not opened: it still holds %n git merge conflict, marked with the lines “&lt;&lt;&lt;&lt;&lt;&lt;&lt;”, “=======” and “&gt;&gt;&gt;&gt;&gt;&gt;&gt;”:</numerusform>
            <numerusform>The file “%1” was not opened: it still holds %n git merge conflicts, marked with the lines “&lt;&lt;&lt;&lt;&lt;&lt;&lt;”, “=======” and “&gt;&gt;&gt;&gt;&gt;&gt;&gt;”:</numerusform>
        </translation>
    </message>
    <message>
        <source>Выберите сторону командой
%1
(--ours — ваша сторона, --theirs — их; после файла можно назвать вещь и ключ) или исправьте файл в текстовом редакторе.</source>
        <translation>Take a side with the command
%1
(--ours: your side, --theirs: theirs; a thing and a key may follow the file) or fix the file in a text editor.</translation>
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
    <name>ErrorTexts</name>
    <message>
        <source>Не удалось %1: не хватило памяти. %2</source>
        <translation>Could not %1: out of memory. %2</translation>
    </message>
    <message>
        <source>Не удалось %1: в программе произошла непредвиденная ошибка. %2</source>
        <translation>Could not %1: an unexpected error occurred in the program. %2</translation>
    </message>
    <message>
        <source>Файл вещей не открыт.</source>
        <translation>No things file is open.</translation>
    </message>
    <message>
        <source>В файле больше вещей, чем может вместить список.</source>
        <translation>The file holds more things than the list can hold.</translation>
    </message>
    <message>
        <source>Вещь «%1» изменена на диске другой программой; ничего не записано.</source>
        <translation>The thing “%1” was changed on disk by another program; nothing was written.</translation>
    </message>
    <message>
        <source>Тип вещи не выбран: список типов пуст (индекс %1).</source>
        <translation>No type is chosen: the type list is empty (index %1).</translation>
    </message>
    <message>
        <source>его нельзя открыть для записи</source>
        <translation>it cannot be opened for writing</translation>
    </message>
    <message>
        <source>его нельзя открыть</source>
        <translation>it cannot be opened</translation>
    </message>
    <message>
        <source>запись не удалась</source>
        <translation>writing failed</translation>
    </message>
    <message>
        <source>чтение не удалось</source>
        <translation>reading failed</translation>
    </message>
    <message>
        <source>не хватило места на диске или другого ресурса системы</source>
        <translation>the disk or another system resource ran out</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1».</source>
        <translation>Could not read the file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1». Файл, который там был, не изменён.</source>
        <translation>Could not write the file “%1”. The file that was there is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2. Файл, который там был, не изменён.</source>
        <translation>Could not write the file “%1”: %2. The file that was there is unchanged.</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя записать в файл вещей: его нет в кодировке Windows-1251.</source>
        <translation>The character “%1” cannot be written to the things file: Windows-1251 lacks it.</translation>
    </message>
    <message>
        <source>запустить программу</source>
        <translation>start the program</translation>
    </message>
    <message>
        <source>продолжить работу</source>
        <translation>carry on</translation>
    </message>
    <message>
        <source>открыть файл вещей</source>
        <translation>open the things file</translation>
    </message>
    <message>
        <source>перейти к другой вещи</source>
        <translation>go to another thing</translation>
    </message>
    <message>
        <source>показать вещь</source>
        <translation>show the thing</translation>
    </message>
    <message>
        <source>сохранить вещь</source>
        <translation>store the thing</translation>
    </message>
    <message>
        <source>добавить вещь</source>
        <translation>add a thing</translation>
    </message>
    <message>
        <source>удалить вещь</source>
        <translation>delete the thing</translation>
    </message>
    <message>
        <source>сохранить файл вещей</source>
        <translation>save the things file</translation>
    </message>
    <message>
        <source>сменить тип вещи</source>
        <translation>change the thing&apos;s type</translation>
    </message>
    <message>
        <source>взять картинку</source>
        <translation>take the picture</translation>
    </message>
    <message>
        <source>сохранить картинку в файл</source>
        <translation>save the picture to a file</translation>
    </message>
    <message>
        <source>убрать картинку</source>
        <translation>remove the picture</translation>
    </message>
    <message>
        <source>открыть ссылку</source>
        <translation>open the link</translation>
    </message>
    <message>
        <source>отменить правку</source>
        <translation>undo the edit</translation>
    </message>
    <message>
        <source>повторить правку</source>
        <translation>redo the edit</translation>
    </message>
    <message>
        <source>найти вещь</source>
        <translation>find a thing</translation>
    </message>
    <message>
        <source>прочитать каталог картинок</source>
        <translation>read the picture catalogue</translation>
    </message>
    <message>
        <source>открыть таблицу вещей</source>
        <translation>open the things table</translation>
    </message>
    <message>
        <source>показать изменения</source>
        <translation>show the changes</translation>
    </message>
    <message>
        <source>изменить ячейки таблицы</source>
        <translation>change the table&apos;s cells</translation>
    </message>
    <message>
        <source>удалить вещи</source>
        <translation>delete the things</translation>
    </message>
    <message>
        <source>экспортировать таблицу</source>
        <translation>export the table</translation>
    </message>
    <message>
        <source>импортировать таблицу</source>
        <translation>import the table</translation>
    </message>
    <message>
        <source>выполнить действие</source>
        <translation>do this</translation>
    </message>
    <message>
        <source>Файл вещей не изменён.</source>
        <translation>The things file is unchanged.</translation>
    </message>
    <message>
        <source>Каждая запись в файл вещей либо прошла целиком, либо не изменила его.</source>
        <translation>Every write to the things file either went through whole or left it unchanged.</translation>
    </message>
    <message>
        <source>Программа закрывается. Каждая запись в файл вещей либо прошла целиком, либо не изменила его; правки, не записанные в файл, потеряны.</source>
        <translation>The program is closing. Every write to the things file either went through whole or left it unchanged; edits not written to the file are lost.</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Файл вещей занят: в него пишет процесс %1. Ничего не записано</source>
        <translation>The things file is busy: process %1 is writing it. Nothing was written</translation>
    </message>
    <message>
        <source>Файл вещей занят другой программой. Ничего не записано</source>
        <translation>Another program is using the things file. Nothing was written</translation>
    </message>
    <message>
        <source>Не удалось записать файл вещей. Файл не изменён.</source>
        <translation>Could not write the things file. The file is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл вещей «%1»: %2. Файл не изменён.</source>
        <translation>Could not write the things file “%1”: %2. The file is unchanged.</translation>
    </message>
    <message>
        <source>файловая система отказала в записи</source>
        <translation>the file system refused the write</translation>
    </message>
    <message>
        <source>Не удалось записать файл вещей «%1»: его нельзя открыть для записи%2. Файл не изменён.</source>
        <translation>Could not write the things file “%1”: it cannot be opened for writing%2. The file is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл вещей «%1»: его не удаётся прочитать%2, а поверх непрочитанного ничего не пишется. Файл не изменён.</source>
        <translation>Could not write the things file “%1”: it cannot be read%2, and nothing is written over what was not read. The file is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл вещей «%1»: не удалось сохранить копию его прежнего содержимого в папке кэша%2. Файл не изменён.</source>
        <translation>Could not write the things file “%1”: the copy of its old content could not be saved in the cache folder%2. The file is unchanged.</translation>
    </message>
    <message>
        <source>Не удалось записать файл вещей «%1». Файл не изменён.</source>
        <translation>Could not write the things file “%1”. The file is unchanged.</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это именованный канал, а не файл</source>
        <translation>it is a named pipe, not a file</translation>
    </message>
    <message>
        <source>это устройство, а не файл</source>
        <translation>it is a device, not a file</translation>
    </message>
    <message>
        <source>это сокет, а не файл</source>
        <translation>it is a socket, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1».</source>
        <translation>Could not read the file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Вещь с пустым идентификатором нельзя записать в файл вещей.</source>
        <translation>A thing with an empty identifier cannot be written to the things file.</translation>
    </message>
    <message>
        <source>в идентификаторе есть перевод строки</source>
        <translation>the identifier holds a line break</translation>
    </message>
    <message>
        <source>в идентификаторе есть «]»</source>
        <translation>the identifier holds “]”</translation>
    </message>
    <message>
        <source>идентификатор начинается или кончается пробелом</source>
        <translation>the identifier begins or ends with a blank</translation>
    </message>
    <message>
        <source>её текст не начинается с её собственного заголовка</source>
        <translation>its text does not begin with its own section line</translation>
    </message>
    <message>
        <source>в её тексте есть заголовок другой вещи</source>
        <translation>its text holds another thing&apos;s section line</translation>
    </message>
    <message>
        <source>так её не прочитать обратно</source>
        <translation>it would not read back so</translation>
    </message>
    <message>
        <source>Вещь «%1» нельзя записать в файл вещей: %2.</source>
        <translation>The thing “%1” cannot be written to the things file: %2.</translation>
    </message>
    <message>
        <source>Ключ с пустым именем нельзя записать в файл вещей.</source>
        <translation>A key with an empty name cannot be written to the things file.</translation>
    </message>
    <message>
        <source>в нём есть перевод строки</source>
        <translation>it holds a line break</translation>
    </message>
    <message>
        <source>в нём есть «=»</source>
        <translation>it holds “=”</translation>
    </message>
    <message>
        <source>он начинается с «[»</source>
        <translation>it begins with “[”</translation>
    </message>
    <message>
        <source>он начинается с «;»</source>
        <translation>it begins with “;”</translation>
    </message>
    <message>
        <source>он начинается или кончается пробелом</source>
        <translation>it begins or ends with a blank</translation>
    </message>
    <message>
        <source>так его не прочитать обратно</source>
        <translation>it would not read back so</translation>
    </message>
    <message>
        <source>Ключ «%1» нельзя записать в файл вещей: %2.</source>
        <translation>The key “%1” cannot be written to the things file: %2.</translation>
    </message>
    <message>
        <source>Значение ключа «%1» нельзя записать в файл вещей: в нём есть перевод строки.</source>
        <translation>The value of the key “%1” cannot be written to the things file: it holds a line break.</translation>
    </message>
    <message>
        <source>Текст перед первой вещью нельзя записать в файл вещей: в нём есть заголовок вещи.</source>
        <translation>The text before the first thing cannot be written to the things file: it holds a thing&apos;s section line.</translation>
    </message>
    <message>
        <source>Это нельзя записать в файл вещей.</source>
        <translation>This cannot be written to the things file.</translation>
    </message>
    <message>
        <source>Файловая система отказала в работе с файлом.</source>
        <translation>The file system refused to work with the file.</translation>
    </message>
    <message>
        <source>Файловая система отказала в работе с файлом: %1.</source>
        <translation>The file system refused to work with the file: %1.</translation>
    </message>
</context>
<context>
    <name>ForeignTextNotice</name>
    <message>
        <source>Текст файла %1 записан в UTF-8, а не в Windows-1251: его переписала программа, которая пишет UTF-8 (например, crudini или QSettings). Русские буквы в нём показаны искажёнными.</source>
        <translation>The text of the file %1 is UTF-8, not Windows-1251: a program that writes UTF-8 (such as crudini or QSettings) has rewritten it. Its Russian letters are shown garbled.</translation>
    </message>
    <message>
        <source>В файле %1 есть символы U+FFFD: программа, прочитавшая его как UTF-8, поставила их на место букв, которые не смогла прочесть. Эти буквы потеряны.</source>
        <translation>The file %1 holds U+FFFD characters: a program that read it as UTF-8 put them in place of letters it could not read. Those letters are lost.</translation>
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
    <name>PictureErrors</name>
    <message>
        <source>Это не картинка GIF: неизвестная версия GIF.</source>
        <translation>This is not a GIF picture: unknown GIF version.</translation>
    </message>
    <message>
        <source>В картинке нет ни одного кадра: записывать нечего.</source>
        <translation>The picture has no frame: there is nothing to write.</translation>
    </message>
    <message>
        <source>Картинки GIF не читаются: у библиотеки Qt не найден модуль чтения GIF.</source>
        <translation>GIF pictures cannot be read: Qt&apos;s GIF reader plugin was not found.</translation>
    </message>
    <message>
        <source>В картинке больше %1 кадров.</source>
        <translation>The picture has more than %1 frames.</translation>
    </message>
    <message>
        <source>Картинка больше %1×%1 точек.</source>
        <translation>The picture is larger than %1×%1 pixels.</translation>
    </message>
    <message>
        <source>Анимация слишком велика, чтобы её показать: %1 кадров по %2×%3 точек.</source>
        <translation>The animation is too large to show: %1 frames of %2×%3 pixels.</translation>
    </message>
    <message>
        <source>Картинка больше %1 МБ.</source>
        <translation>The picture is larger than %1 MB.</translation>
    </message>
    <message>
        <source>Картинка GIF повреждена до первого кадра.</source>
        <translation>The GIF picture is damaged before its first frame.</translation>
    </message>
    <message>
        <source>Картинка GIF повреждена после кадра %1.</source>
        <translation>The GIF picture is damaged after frame %1.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1».</source>
        <translation>Could not open the file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2.</source>
        <translation>Could not open the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1».</source>
        <translation>Could not read the file “%1”.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Картинку GIF не удалось прочитать.</source>
        <translation>The GIF picture could not be read.</translation>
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
    <name>RuleMessages</name>
    <message>
        <source>АнтиОбереги не отрицательны. Проверьте пожалуйста.</source>
        <translation>Anti-amulets are not negative. Please check.</translation>
    </message>
    <message>
        <source>АнтиНавыки не отрицательны. Проверьте пожалуйста.</source>
        <translation>Anti-skills are not negative. Please check.</translation>
    </message>
    <message>
        <source>Ошибка в параметрах вещи &quot;%1&quot;</source>
        <translation>Error in the parameters of the thing &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Error: ID=%1</source>
        <translation>Error: ID=%1</translation>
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
    <name>SystemErrors</name>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>исчерпана дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файловая система доступна только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>слишком много уровней символических ссылок</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>file busy</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file exists</translation>
    </message>
    <message>
        <source>файлы на разных файловых системах</source>
        <translation>the files are on different file systems</translation>
    </message>
    <message>
        <source>недопустимый аргумент</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>ресурс временно недоступен</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>операция прервана</source>
        <translation>operation interrupted</translation>
    </message>
    <message>
        <source>файл на сетевом диске больше недоступен</source>
        <translation>the file on the network drive is no longer available</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>операция не поддерживается</source>
        <translation>operation not supported</translation>
    </message>
    <message>
        <source>время ожидания истекло</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>системная ошибка %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>TableErrors</name>
    <message>
        <source>в нём есть перевод строки</source>
        <translation>it holds a line break</translation>
    </message>
    <message>
        <source>в нём есть нулевой символ</source>
        <translation>it holds a zero character</translation>
    </message>
    <message>
        <source>он длиннее %1 символов, и старый редактор обрезал бы его</source>
        <translation>it is longer than %1 characters, and the old editor would cut it short</translation>
    </message>
    <message>
        <source>идентификатор пуст</source>
        <translation>the identifier is empty</translation>
    </message>
    <message>
        <source>в нём есть «]»</source>
        <translation>it holds “]”</translation>
    </message>
    <message>
        <source>он начинается или кончается пробелом</source>
        <translation>it begins or ends with a blank</translation>
    </message>
    <message>
        <source>ключ пуст</source>
        <translation>the key is empty</translation>
    </message>
    <message>
        <source>в ключе есть «=», или он начинается с «[» или «;», или начинается или кончается пробелом</source>
        <translation>the key holds “=”, begins with “[” or “;”, or begins or ends with a blank</translation>
    </message>
    <message>
        <source>это изменение не принимается</source>
        <translation>this change is not accepted</translation>
    </message>
    <message>
        <source>вещь «%1» уже была в строке %2</source>
        <translation>the thing “%1” already came on line %2</translation>
    </message>
    <message>
        <source>в файле нет вещи «%1»</source>
        <translation>the file has no thing “%1”</translation>
    </message>
    <message>
        <source>в файле нет вещи «%1»; может быть, «%2»?</source>
        <translation>the file has no thing “%1”; did you mean “%2”?</translation>
    </message>
    <message>
        <source>идентификатор «%1» нельзя записать: %2</source>
        <translation>the identifier “%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>«%1» — не целое число</source>
        <translation>“%1” is not a whole number</translation>
    </message>
    <message>
        <source>«%1» нельзя записать: %2</source>
        <translation>“%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>«%1» не читается как число</source>
        <translation>“%1” does not read as a number</translation>
    </message>
    <message>
        <source>картинку не удалось прочитать: %1</source>
        <translation>the picture could not be read: %1</translation>
    </message>
    <message>
        <source>картинку не удалось прочитать</source>
        <translation>the picture could not be read</translation>
    </message>
    <message>
        <source>картинка дана для вещи с картинкой каталога %1: сначала поставьте ей ImageID 0</source>
        <translation>a picture is given for a thing with the stock picture %1: set its ImageID to 0 first</translation>
    </message>
    <message>
        <source>неизвестный столбец «%1»</source>
        <translation>unknown column “%1”</translation>
    </message>
    <message>
        <source>неизвестный столбец «%1»; может быть, %2?</source>
        <translation>unknown column “%1”; did you mean %2?</translation>
    </message>
    <message>
        <source>столбец %1 встречается дважды</source>
        <translation>the column %1 comes twice</translation>
    </message>
    <message>
        <source>в таблице нет столбца Identifier</source>
        <translation>the table has no Identifier column</translation>
    </message>
    <message>
        <source>в тексте есть символ «%1», которого нет в кодировке Windows-1251</source>
        <translation>the text holds the character “%1”, which Windows-1251 lacks</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>the text is not UTF-8</translation>
    </message>
    <message>
        <source>в строке нет идентификатора</source>
        <translation>the row has no identifier</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>Таблица не импортирована, ничего не записано:</source>
        <translation>The table was not imported; nothing was written:</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>ячейка в кавычках, которая начинается здесь, не закрыта</source>
        <translation>the quoted cell that begins here is never closed</translation>
    </message>
    <message>
        <source>после закрывающей кавычки ячейки есть текст</source>
        <translation>text follows the closing quote of a cell</translation>
    </message>
    <message>
        <source>таблица пуста: нужна хотя бы строка заголовков</source>
        <translation>the table is empty: it needs at least a heading line</translation>
    </message>
    <message>
        <source>ячеек %1, а в строке заголовков %2</source>
        <translation>%1 cells where the heading line has %2</translation>
    </message>
    <message>
        <source>таблица больше 4 ГБ</source>
        <translation>the table is larger than 4 GB</translation>
    </message>
    <message>
        <source>таблица должна быть массивом объектов</source>
        <translation>a table must be an array of objects</translation>
    </message>
    <message>
        <source>каждая запись таблицы должна быть объектом</source>
        <translation>each record of the table must be an object</translation>
    </message>
    <message>
        <source>после объекта ожидалась «,» или «]»</source>
        <translation>“,” or “]” was expected after an object</translation>
    </message>
    <message>
        <source>после поля ожидалась «,» или «}»</source>
        <translation>“,” or “}” was expected after a member</translation>
    </message>
    <message>
        <source>ожидалось имя поля в двойных кавычках</source>
        <translation>a member name in double quotes was expected</translation>
    </message>
    <message>
        <source>после имени поля ожидалось «:»</source>
        <translation>“:” was expected after a member name</translation>
    </message>
    <message>
        <source>поле «%1» встречается дважды</source>
        <translation>the member “%1” comes twice</translation>
    </message>
    <message>
        <source>ячейка должна быть текстом, числом или null</source>
        <translation>a cell must be a text, a number or null</translation>
    </message>
    <message>
        <source>в числе нет цифр</source>
        <translation>the number has no digits</translation>
    </message>
    <message>
        <source>после «.» в числе нет цифр</source>
        <translation>the number has no digits after “.”</translation>
    </message>
    <message>
        <source>в порядке числа нет цифр</source>
        <translation>the number&apos;s exponent has no digits</translation>
    </message>
    <message>
        <source>после «\u» нужны четыре шестнадцатеричные цифры</source>
        <translation>“\u” needs four hexadecimal digits after it</translation>
    </message>
    <message>
        <source>текст не закрыт кавычкой</source>
        <translation>the text is not closed by a quote</translation>
    </message>
    <message>
        <source>управляющий символ в тексте нужно записать через «\»</source>
        <translation>a control character in a text must be written with “\”</translation>
    </message>
    <message>
        <source>половина суррогатной пары не может быть символом</source>
        <translation>half of a surrogate pair cannot be a character</translation>
    </message>
    <message>
        <source>неизвестная последовательность после «\»</source>
        <translation>unknown sequence after “\”</translation>
    </message>
    <message>
        <source>после конца таблицы есть текст</source>
        <translation>text follows the end of the table</translation>
    </message>
    <message>
        <source>Файл вещей «%1» изменился, пока готовилась правка; ничего не записано.</source>
        <translation>The things file “%1” changed while the edit was prepared; nothing was written.</translation>
    </message>
    <message>
        <source>«%1» — целое число за пределами 32 бит (от -2147483648 до 2147483647)</source>
        <translation>“%1” is a whole number beyond 32 bits (-2147483648 to 2147483647)</translation>
    </message>
    <message>
        <source>«%1» похоже на текст UTF-8, прочитанный как Windows-1251: сохраните таблицу в UTF-8</source>
        <translation>“%1” looks like UTF-8 text read as Windows-1251: save the table as UTF-8</translation>
    </message>
    <message>
        <source>«%1» похоже на русские буквы, заменённые знаками «?»: сохраните таблицу в UTF-8</source>
        <translation>“%1” looks like Russian letters replaced by “?”: save the table as UTF-8</translation>
    </message>
    <message>
        <source>в «%1» есть символ U+FFFD: программа, через которую прошла таблица, потеряла буквы</source>
        <translation>“%1” holds the character U+FFFD: a program the table went through lost letters</translation>
    </message>
    <message>
        <source>«%1» — не число и не название типа из каталога</source>
        <translation>“%1” is neither a number nor the name of a type of the catalogue</translation>
    </message>
    <message>
        <source>в тексте UTF-16 половина суррогатной пары без своей пары</source>
        <translation>the UTF-16 text holds half of a surrogate pair without its partner</translation>
    </message>
    <message>
        <source>текст UTF-16 кончается половиной символа</source>
        <translation>the UTF-16 text ends in half a character</translation>
    </message>
</context>
<context>
    <name>TablePaste</name>
    <message>
        <source>В первом столбце вставки не все идентификаторы есть в файле: нет «%1»</source>
        <translation>Not every identifier in the first column of the paste is in the file: there is no “%1”</translation>
    </message>
    <message>
        <source>Вещь «%1» названа во вставке дважды</source>
        <translation>The paste names the thing “%1” twice</translation>
    </message>
    <message>
        <source>Вставка не помещается: в строке %1 ячеек больше, чем в заголовке</source>
        <translation>The paste does not fit: row %1 has more cells than its header</translation>
    </message>
    <message>
        <source>Вставка не помещается: в строке %1 ячеек правее последнего столбца</source>
        <translation>The paste does not fit: row %1 has cells beyond the last column</translation>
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
    <message>
        <source>Вещь «%1» изменена другой программой, пока готовилась правка; ничего не записано.</source>
        <translation>The thing “%1” was changed by another program while the edit was prepared; nothing was written.</translation>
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
    <name>tolvek::BalanceView</name>
    <message>
        <source>Статы вещей и их бюджет</source>
        <translation>Things&apos; stats and their budget</translation>
    </message>
    <message>
        <source>Стат:</source>
        <translation>Stat:</translation>
    </message>
    <message>
        <source>Столбец на каждую показанную вещь; щелчок выбирает её в таблице</source>
        <translation>A bar for each thing shown; a click selects it in the table</translation>
    </message>
    <message>
        <source>Прокрутка столбцов вещей</source>
        <translation>Scroll the things&apos; bars</translation>
    </message>
    <message>
        <source>Список статов</source>
        <translation>List of stats</translation>
    </message>
    <message>
        <source>Разброс стата по типам</source>
        <translation>Spread of a stat by type</translation>
    </message>
    <message>
        <source>в бюджете</source>
        <translation>within budget</translation>
    </message>
    <message>
        <source>сверх бюджета</source>
        <translation>over budget</translation>
    </message>
    <message>
        <source>бюджет</source>
        <translation>budget</translation>
    </message>
    <message>
        <source>%1: статы %2 из %3</source>
        <translation>%1: stats %2 of %3</translation>
    </message>
    <message>
        <source>«%1» по типам</source>
        <translation>%1 by type</translation>
    </message>
    <message>
        <source>от наименьшего до наибольшего, середина и четверти</source>
        <translation>lowest to highest, median and quartiles</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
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
    <message>
        <source>нет «%1»</source>
        <translation>missing %1</translation>
    </message>
    <message>
        <source>«%1» больше 0</source>
        <translation>%1 above 0</translation>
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
        <source>Импорт таблицы</source>
        <translation>Import table</translation>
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
    <message>
        <source>Таблица «%1» не прочитана: %2.</source>
        <translation>The table “%1” was not read: %2.</translation>
    </message>
    <message>
        <source>Баланс</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Показать статы показанных вещей против бюджета и разброс стата по типам</source>
        <translation>Show the shown things&apos; stats against their budget and the spread of a stat by type</translation>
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
