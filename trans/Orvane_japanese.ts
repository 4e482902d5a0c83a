<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>機種：</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>機器名：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>ソフトウェア：</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>ファームウェア：</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>更新日：</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>印刷範囲：</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>使用時間：</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>エクストルーダー数：</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>シリアル番号：</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>有線IP：</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>Wi-Fi IP：</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>登録コード：</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polarコード：</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>使用フィラメント：</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>有線MAC：</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 時間</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>エアフィルター</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>スイッチをオンにすると、印刷終了後にフィルターが作動します</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>手動フィルター</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>「フィルター」ボタンを押すと手動でフィルターが作動し、完了後に自動で停止します</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>フィルター作動中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>残り時間：</translation>
    </message>
</context>
<context>
    <name>AutolevelWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>自動レベリング</translation>
    </message>
    <message>
        <source>Auto leveling</source>
        <translation>自動レベリング</translation>
    </message>
    <message>
        <source>If this function is enabled, the auxiliary leveling data will be recorded and applied during printing</source>
        <translation>この機能をオンにすると、補助レベリングのデータが記録され、印刷時に適用されます</translation>
    </message>
    <message>
        <source>Leveling Before Printing</source>
        <translation>印刷前にレベリング</translation>
    </message>
    <message>
        <source>With this function enabled, the printer will perform auxiliary leveling before printing</source>
        <translation>この機能をオンにすると、印刷前に補助レベリングを行います</translation>
    </message>
    <message>
        <source>Grid Data</source>
        <translation>メッシュデータ</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベリング</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>プリンターは使用中です</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>モーション基板が応答しません：
作業を開始できません。
ケーブル確認か再起動を。</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>ヒーターの故障が続いています：
読み取りが正常に戻るまで
作業を開始できません。</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>庫内ライト</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>プラットフォーム保温</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>プラットフォーム保温時間（分）：印刷終了後にプラットフォームを温めておく時間</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
</context>
<context>
    <name>BuildWidget</name>
    <message>
        <source>List</source>
        <translation>印刷リスト</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>ストレージ</translation>
    </message>
    <message>
        <source>U Disk</source>
        <translation>USBメモリ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The memory is less than 200M, please manually delete some pictures, videos and model files</source>
        <translation>空き容量が200MB未満です。
写真、動画、モデルファイルを
手動で削除してください</translation>
    </message>
    <message>
        <source>None</source>
        <translation>USBメモリなし</translation>
    </message>
</context>
<context>
    <name>CalibrationWidget</name>
    <message>
        <source>Level and calibration</source>
        <translation>レベリングと校正</translation>
    </message>
    <message>
        <source>Z Calibration</source>
        <translation>Z軸キャリブレーション</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>自動レベリング</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>印刷中です。先に一時停止してください</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>印刷中です。
先に停止してください！</translation>
    </message>
</context>
<context>
    <name>CameraGridWidget</name>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>削除しますか？</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Fail!</source>
        <translation>失敗しました！</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功しました！</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>USBメモリを差し直してください！</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USBメモリの
空き容量が不足しています</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy Success!</source>
        <translation>コピーしました！</translation>
    </message>
    <message>
        <source>Copy Failed!</source>
        <translation>コピーに失敗しました！</translation>
    </message>
</context>
<context>
    <name>CameraPictureWidget</name>
    <message>
        <source>Picture</source>
        <translation>写真</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Delay Video</source>
        <translation>タイムラプス</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Video Display</source>
        <translation>ライブビュー</translation>
    </message>
    <message>
        <source>Delay interval</source>
        <translation>タイムラプス間隔</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>アップデートを確認できません。ネットワークを確認してください</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>すべてのパッケージは
最新バージョンです！</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>ダウンロードエラー</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>ダウンロード中</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>新しいバージョンがあります。
アップデートしますか？</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>アップデート中です。
電源を切らないでください！</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>アップデート完了。
デバイスを再起動します</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>アップデートに失敗しました。
もう一度お試しください！</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>アップデートに失敗しました！</translation>
    </message>
    <message>
        <source>Downloading Kernel Package ...</source>
        <translation>カーネルパッケージをダウンロード中 ...</translation>
    </message>
    <message>
        <source>Downloading Control Package ...</source>
        <translation>制御パッケージをダウンロード中 ...</translation>
    </message>
    <message>
        <source>Downloading Library Package ...</source>
        <translation>ライブラリパッケージをダウンロード中 ...</translation>
    </message>
    <message>
        <source>Downloading Software Package ...</source>
        <translation>ソフトウェアパッケージをダウンロード中 ...</translation>
    </message>
</context>
<context>
    <name>CloudWidget</name>
    <message>
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Quillmarch Cloud</source>
        <translation>Quillmarch クラウド</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Registration code: </source>
        <translation>登録コード：</translation>
    </message>
    <message>
        <source>Web site: </source>
        <translation>ウェブサイト：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>please check the network</source>
        <translation>ネットワークを確認してください</translation>
    </message>
    <message>
        <source>Polar Cloud</source>
        <translation>Polar Cloud</translation>
    </message>
    <message>
        <source>Account: </source>
        <translation>アカウント：</translation>
    </message>
    <message>
        <source>PIN: </source>
        <translation>PIN：</translation>
    </message>
    <message>
        <source>Please delete the printer in the cloud first</source>
        <translation>先にクラウドでプリンターを
削除してください</translation>
    </message>
    <message>
        <source>Please enter the Polar Cloud account and PIN first</source>
        <translation>先に Polar Cloud のアカウントと PIN を入力してください</translation>
    </message>
</context>
<context>
    <name>DelayIntervalWidget</name>
    <message>
        <source>Delay Interval</source>
        <translation>タイムラプス間隔</translation>
    </message>
    <message>
        <source>The number of images is captured according to the model printing time. The larger the value is, the more photos are taken and the smaller the time interval for recording printing is</source>
        <translation>モデルの印刷時間に合わせて写真を撮影します。値が大きいほど撮影枚数が増え、印刷を記録する間隔が短くなります</translation>
    </message>
    <message>
        <source>Note: The larger the value is, the more memory will be occupied after saving the delayed video.Recording will stop when memory is full</source>
        <translation>注意：値が大きいほど、保存されるタイムラプス動画が多くの容量を使用します。容量がいっぱいになると録画は停止します</translation>
    </message>
</context>
<context>
    <name>FilamentChangeWidget</name>
    <message>
        <source>Load</source>
        <translation>装填</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>フィラメント取り出し</translation>
    </message>
    <message>
        <source>Custom Filament</source>
        <translation>カスタムフィラメント</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>印刷中です。先に一時停止してください</translation>
    </message>
    <message>
        <source>Please set the extruder temperature</source>
        <translation>エクストルーダーの温度を設定してください</translation>
    </message>
    <message>
        <source>Heating</source>
        <translation>加熱</translation>
    </message>
    <message>
        <source>Filament Loading has been canceled</source>
        <translation>フィラメントの装填をキャンセルしました</translation>
    </message>
    <message>
        <source>The nozzle is heated and the filament is being fed</source>
        <translation>ノズルが加熱され、フィラメントを送っています</translation>
    </message>
    <message>
        <source>After the nozzle is heated, press the nozzle platen, squeeze the filament downward, and then quickly pull it out from the nozzle</source>
        <translation>ノズルが加熱されたら、ノズルの押さえ板を押し、フィラメントを下に押し出してから、すばやくノズルから引き抜いてください</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>When the print head is heating, please feed the filament into the print head&apos;s feed wheel as shown in the figure</source>
        <translation>プリントヘッドの加熱中に、図のようにフィラメントをプリントヘッドの送りギアに差し込んでください</translation>
    </message>
</context>
<context>
    <name>FilamentClean</name>
    <message>
        <source>Clean</source>
        <translation>クリーニング</translation>
    </message>
    <message>
        <source>When switching different materials, please be sure to fully clean the residual silk material inside the nozzle;The material with higher temperature is used for cleaning. For example, the printed material was PC before, but PLA needs to be printed now, the material PC with higher temperature is selected for cleaning.</source>
        <translation>材料を切り替えるときは、ノズル内に残ったフィラメントを必ず十分に清掃してください。清掃には温度の高い方の材料を選びます。たとえば前回PCで印刷し、今回PLAで印刷する場合は、温度の高いPCを選んで清掃します。</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>フィラメント</translation>
    </message>
    <message>
        <source>Please confirm that the new silk material has been loaded, and manually insert the new silk material into the wire feeding wheel;</source>
        <translation>新しいフィラメントがセットされていることを確認し、手で送りギアに差し込んでください。</translation>
    </message>
    <message>
        <source>Note: Raw materials have been removed before cleaning, and new silk material has been inserted.</source>
        <translation>注意：クリーニングの前に元のフィラメントを取り出し、新しいフィラメントを差し込んでおいてください。</translation>
    </message>
    <message>
        <source>Current Filament: </source>
        <translation>現在のフィラメント：</translation>
    </message>
    <message>
        <source>Heating nozzle...</source>
        <translation>ノズルを加熱中...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>プリンターは使用中です</translation>
    </message>
    <message>
        <source>Spinning, remaining silk material cleaning...
 It is estimated that the cleaning will stop automatically after 5 minutes of cleaning</source>
        <translation>フィラメントを押し出して残りを清掃しています...
 約5分後に自動で停止します</translation>
    </message>
    <message>
        <source>Clean finished</source>
        <translation>クリーニングが完了しました</translation>
    </message>
</context>
<context>
    <name>FilamentWidget</name>
    <message>
        <source>Load</source>
        <translation>装填</translation>
    </message>
    <message>
        <source>Unload</source>
        <translation>取り出し</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>クリーニング</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is printing, please pause</source>
        <translation>印刷中です。先に一時停止してください</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>印刷中です。
先に停止してください！</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>ストレージ</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>USBメモリを差し直してください！</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>空き容量が不足しています。
モデルや画像などのファイルを
削除してください</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USBメモリの
空き容量が不足しています</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失敗しました！</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功しました！</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>削除しますか？</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>モデルを削除しました。</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>モデルの削除に失敗しました。
後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>ファイルがありません！</translation>
    </message>
</context>
<context>
    <name>FilePreviewWidget</name>
    <message>
        <source>File exists</source>
        <translation>ファイルが既に存在します</translation>
    </message>
    <message>
        <source>File name already exist in print list.</source>
        <translation>同じ名前のファイルが印刷リストに既にあります。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Model out of range</source>
        <translation>モデルが印刷範囲を超えています</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Success to add model to print list.</source>
        <translation>印刷リストに追加しました。</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Fail to add model to print list, please try again later.</source>
        <translation>印刷リストへのモデル追加に
失敗しました。しばらくしてから
もう一度お試しください。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>print file error</source>
        <translation>印刷ファイルエラー</translation>
    </message>
    <message>
        <source>Warn</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Right Filament usedup, please load</source>
        <translation>右のフィラメントが
なくなりました。
装填してください</translation>
    </message>
    <message>
        <source>Fail to add model to print list: storage full</source>
        <translation>印刷リストへのモデル追加に
失敗しました：
ストレージがいっぱいです</translation>
    </message>
    <message>
        <source>print file error: storage full</source>
        <translation>印刷ファイルエラー：ストレージがいっぱいです</translation>
    </message>
    <message>
        <source>print file error: a download or an upload is still writing a file of this name</source>
        <translation>印刷ファイルエラー：ダウンロードまたはアップロードが同じ名前のファイルをまだ書き込んでいます</translation>
    </message>
</context>
<context>
    <name>HeaterFault</name>
    <message>
        <source>The motion board reports no usable temperature or an error.</source>
        <translation>モーション基板の温度が無効か、
エラーが報告されました。</translation>
    </message>
    <message>
        <source>The extruder did not heat up.</source>
        <translation>エクストルーダーが
加熱されませんでした。</translation>
    </message>
    <message>
        <source>The platform did not heat up.</source>
        <translation>プラットフォームが
加熱されませんでした。</translation>
    </message>
    <message>
        <source>The extruder lost its temperature.</source>
        <translation>エクストルーダーが温度を
保てませんでした。</translation>
    </message>
    <message>
        <source>The platform lost its temperature.</source>
        <translation>プラットフォームが温度を
保てませんでした。</translation>
    </message>
    <message>
        <source>The heaters were switched off.</source>
        <translation>ヒーターを停止しました。</translation>
    </message>
    <message>
        <source>The print was stopped and the heaters switched off.</source>
        <translation>印刷とヒーターを停止しました。</translation>
    </message>
    <message>
        <source>Work ended, heaters off.</source>
        <translation>作業終了、ヒーター停止。</translation>
    </message>
    <message>
        <source>The extruder got too hot.</source>
        <translation>エクストルーダーが
高温になりすぎました。</translation>
    </message>
    <message>
        <source>The platform got too hot.</source>
        <translation>プラットフォームが
高温になりすぎました。</translation>
    </message>
</context>
<context>
    <name>HomeWidgets</name>
    <message>
        <source>Home</source>
        <translation>原点復帰</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>原点復帰中です！お待ちください...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Completed!</source>
        <translation>完了しました！</translation>
    </message>
</context>
<context>
    <name>JobFailure</name>
    <message>
        <source>The print file cannot be opened: %1</source>
        <translation>印刷ファイルを開けません：
%1</translation>
    </message>
    <message>
        <source>The print file cannot be read: %1</source>
        <translation>印刷ファイルを読み込めません：
%1</translation>
    </message>
    <message>
        <source>The print file changed while it was printed</source>
        <translation>印刷中に印刷ファイルが
変更されました</translation>
    </message>
    <message>
        <source>The print file holds bytes that are not text (line %1)</source>
        <translation>印刷ファイルに
テキストでないバイトが
あります（%1 行目）</translation>
    </message>
    <message>
        <source>The print file ended at line %1 of %2</source>
        <translation>印刷ファイルが %1 行目で
終わっています（全 %2 行）</translation>
    </message>
    <message>
        <source>The print file gives no extruder temperature</source>
        <translation>印刷ファイルに
エクストルーダー温度が
ありません</translation>
    </message>
    <message>
        <source>The heaters did not reach the print temperature in time. The print was stopped.</source>
        <translation>ヒーターが時間内に
印刷温度に達しませんでした。
印刷を停止しました。</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>ファイルもフォルダーもありません</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>入出力エラー</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>デバイスがありません</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>デバイスもアドレスもありません</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>ファイルハンドルが無効です</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>開いているファイルが多すぎます</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>メモリを確保できません</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>The job does not start: its number cannot be saved in the settings (%1)</source>
        <translation>ジョブは開始されません：
番号を設定に保存できません
%1</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, inside the header or a preview image</source>
        <translation>印刷ファイルのヘッダー破損：G-code開始位置（%1バイト目）がヘッダーか画像の中です</translation>
    </message>
    <message>
        <source>The print file&apos;s header is damaged: its G-code would start at byte %1, past the file&apos;s end (%2 bytes)</source>
        <translation>ファイルのヘッダー破損：G-codeの開始（%1バイト目）が末尾（%2バイト）の後です</translation>
    </message>
    <message>
        <source>The print file&apos;s lines end in carriage returns without line feeds: nothing of it can be printed</source>
        <translation>印刷ファイルの行が改行なしの
復帰文字で終わっています：
何も印刷できません</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>読み取り専用ファイルシステム</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>デバイスに空き容量がありません</translation>
    </message>
    <message>
        <source>The print file is not the one the resume record was made for: its content has changed. It is not resumed</source>
        <translation>印刷ファイルは再開記録の
ファイルではありません：
内容が変更済み。再開しません</translation>
    </message>
    <message>
        <source>The print ran to its end, but the motion board was lost while the head was parked: the head stands where the board stopped</source>
        <translation>印刷は完了。ヘッド退避中に
モーション基板が失われ、
ヘッドはその停止位置にあります</translation>
    </message>
    <message>
        <source>The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.</source>
        <translation>印刷は完了。ヒーター故障で退避を中断：ヒーター停止、ヘッドはその場に停止。</translation>
    </message>
    <message>
        <source>Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was stopped.</source>
        <translation>%1 行目が %2 度を
求めています（上限 %3）。
印刷を停止しました。</translation>
    </message>
    <message>
        <source>Not resumed: the record&apos;s line %1 is past the file&apos;s end (%2 lines). Put the file back, or print it anew.</source>
        <translation>再開しません：%1 行目は
全 %2 行より後です。
ファイルを戻すか、再印刷を。</translation>
    </message>
</context>
<context>
    <name>KeyboardItem</name>
    <message>
        <source>At most %1 characters: no more can be typed.</source>
        <translation>最大 %1 文字です。これ以上入力できません。</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
</context>
<context>
    <name>LevelPatternWidget</name>
    <message>
        <source>Auto Level</source>
        <translation>自動レベリング</translation>
    </message>
    <message>
        <source>/  25</source>
        <translation>/  25</translation>
    </message>
    <message>
        <source>Face value: </source>
        <translation>測定値：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Auto leveling Complete!</source>
        <translation>自動レベリングが完了しました！</translation>
    </message>
    <message>
        <source>The leveling data is abnormal. Check the sensor and try again</source>
        <translation>レベリングデータが異常です。センサーを確認して、もう一度お試しください</translation>
    </message>
    <message>
        <source>Clean the platform and ensure that there are no foreign bodies on the platform. Ensure that the sensor has no foreign bodies</source>
        <translation>プラットフォームを清掃し、プラットフォームとセンサーに異物がないことを確認してください</translation>
    </message>
    <message>
        <source>Point %1 is %2 mm off the platform centre&apos;s height, beyond the %3 mm leveling can correct. Earlier data is kept.</source>
        <translation>ポイント%1が中心から
%2 mmずれ、補正範囲%3 mmを
超えています。旧データを保持。</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>モーション基板が原点復帰を
確認せず、作業を終了して
ヒーターを停止しました。</translation>
    </message>
    <message>
        <source>At X %1 mm, Y %2 mm the platform is %3 mm off the centre&apos;s height; leveling corrects %4 mm. Earlier data is kept.</source>
        <translation>X %1 mm、Y %2 mmが
中心から%3 mmずれ、補正範囲
%4 mmを超過。旧データを保持。</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>preparing</source>
        <translation>準備中</translation>
    </message>
    <message>
        <source>Resuming...</source>
        <translation>再開中...</translation>
    </message>
    <message>
        <source>heating</source>
        <translation>加熱中</translation>
    </message>
    <message>
        <source>Remain Time: </source>
        <translation>残り時間：</translation>
    </message>
    <message>
        <source>Build Time: </source>
        <translation>印刷時間：</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>印刷中</translation>
    </message>
    <message>
        <source>Pausing...</source>
        <translation>一時停止中...</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Adjust Temperature</source>
        <translation>温度調整</translation>
    </message>
    <message>
        <source>Pausing... please wait...</source>
        <translation>一時停止しています...お待ちください...</translation>
    </message>
    <message>
        <source>Filament usedup</source>
        <translation>フィラメントがなくなりました</translation>
    </message>
    <message>
        <source>Right Filament usedup</source>
        <translation>右のフィラメントがなくなりました</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Are you sure to abort printing?</source>
        <translation>印刷を中止しますか？</translation>
    </message>
    <message>
        <source>Coordinate abnormal, please reboot!</source>
        <translation>座標に異常があります。再起動してください！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>モーション基板との
接続が切れました</translation>
    </message>
    <message>
        <source>Board lost</source>
        <translation>モーション基板異常</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>モーション基板が原点復帰を
確認せず、作業を終了して
ヒーターを停止しました。</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>The filament ran out. Load filament, then continue printing?</source>
        <translation>フィラメント切れです。
装填して印刷を続けますか？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>シリアル通信の応答がありません。復旧中</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>ファイル転送中</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>ファイル転送中</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>、お待ちください...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>ファイルエラー</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>空き容量が不足しています。
モデルや画像などのファイルを
削除してください</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>シリアル通信に異常があります。
復旧中...</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>シリアル通信が復旧しました</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>復旧に失敗しました。
アフターサービスに
お問い合わせください。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>前回の印刷中に停電しました！
印刷を再開しますか？</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>レベリングデータが異常です。
センサーを確認・再校正するか、
自動レベリングを切ってください</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>300秒後に自動で電源を切ります</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>印刷完了、所要時間</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>印刷を続けますか？</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>プラットフォームを清掃したことを確認してから、印刷を選択してください</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>印刷中です。
先に停止してください！</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>電源を切りますか？</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>X・Y・Z軸方向のリニアガイド、
ボールねじ、リニアシャフトに
給油して潤滑し、メンテナンスの際は
販売店のメンテナンス手順に
必ず従ってください。
怠ると摩耗により回復できない損傷が
生じます。メンテナンスしましたか？</translation>
    </message>
    <message>
        <source>The power-loss record cannot be written (is the storage full?). This job has no power-loss protection.</source>
        <translation>停電記録を書き込めません
（ストレージがいっぱいですか？）
このジョブは停電保護なしです。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: no print line was recorded.</source>
        <translation>前回の印刷中に停電しました！
印刷行が記録されていないため
再開できません。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file was not found.</source>
        <translation>前回の印刷中に停電しました！
ファイルが見つからないため
再開できません。</translation>
    </message>
    <message>
        <source>Board link lost</source>
        <translation>モーション基板との
接続が切れました</translation>
    </message>
    <message>
        <source>Board link lost. The print waits for it.</source>
        <translation>モーション基板の接続が切断。
接続が戻るまで印刷は待機。</translation>
    </message>
    <message>
        <source>The motion board restarted. The print was stopped.</source>
        <translation>モーション基板が再起動しました。印刷を停止しました。</translation>
    </message>
    <message>
        <source>The board link was lost and it cannot be told which line the board ran last. The print was stopped.</source>
        <translation>モーション基板との接続が切れ、
最後の実行行を確認できません。
印刷を停止しました。</translation>
    </message>
    <message>
        <source>The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed.</source>
        <translation>再開記録を書き込めません
（ストレージがいっぱいですか？）
中断したジョブは再開できません。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record belongs to another job.</source>
        <translation>前回の印刷中に停電しました！
記録が別のジョブのものであるため
再開できません。</translation>
    </message>
    <message>
        <source>The last build was interrupted! It is not resumed: its resume record belongs to an earlier job.</source>
        <translation>前回の印刷が中断されました！
再開記録は前のジョブのもので、
再開しません。</translation>
    </message>
    <message>
        <source>The extruder&apos;s preheating time is over: its heater is off.</source>
        <translation>エクストルーダーの予熱時間が終了しました。ヒーターはオフです。</translation>
    </message>
    <message>
        <source>The platform&apos;s preheating time is over: its heater is off.</source>
        <translation>プラットフォームの予熱時間が終了しました。ヒーターはオフです。</translation>
    </message>
    <message>
        <source>The settings cannot be saved (%1). No print job can start.</source>
        <translation>設定を保存できません（%1）。
印刷ジョブを開始できません。</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The print was stopped.</source>
        <translation>モーション基板の応答が途絶え、
印刷を停止しました。</translation>
    </message>
    <message>
        <source>The motion board stopped answering. The work on the machine was ended and the heaters switched off.</source>
        <translation>モーション基板の応答が途絶え、
本体での作業を終了し、
ヒーターを停止しました。</translation>
    </message>
    <message>
        <source>The motion board restarted. The work on the machine was ended and the heaters switched off.</source>
        <translation>モーション基板が再起動しました。本体での作業を終了し、ヒーターを停止しました。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its file now holds another model.</source>
        <translation>前回の印刷中に停電しました！
ファイルが別のモデルのため
再開できません。</translation>
    </message>
    <message>
        <source>The end of this print could not be recorded: the storage cannot be written. If the next start offers to continue it, answer No.</source>
        <translation>印刷終了を記録できません：
書込不可。次回起動時の再開には
「いいえ」を選択してください。</translation>
    </message>
    <message>
        <source>The motion board reports no usable temperature or an error: the heaters stay off until it reports good readings again.</source>
        <translation>モーション基板の温度が無効か、
エラーが報告されています。
正常になるまで加熱しません。</translation>
    </message>
    <message>
        <source>The motion board reported a temperature that cannot be: nothing new heats until its readings are good again.</source>
        <translation>モーション基板が異常な温度を
報告しました。正常になるまで
新たな加熱はしません。</translation>
    </message>
    <message>
        <source>buildSize Z is error, please calibration z axis!</source>
        <translation>Z 軸の高さの設定が異常です。
Z 軸を校正してください！</translation>
    </message>
    <message>
        <source>The platform was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>%1 °C への加熱を拒否：
プラットフォームの上限は
%2 °C です。</translation>
    </message>
    <message>
        <source>The extruder was not heated to %1 °C: its limit is %2 °C.</source>
        <translation>%1 °C への加熱を拒否：
エクストルーダーの上限は
%2 °C です。</translation>
    </message>
    <message>
        <source>Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the heaters&apos; limits.</source>
        <translation>前回の印刷中に停電しました！
記録の温度がヒーターの上限を
超えているため再開できません。</translation>
    </message>
    <message>
        <source>The motion board does not answer: no work can start. Check its cable, or restart the printer.</source>
        <translation>モーション基板が応答しません。作業を開始できません。
ケーブルを確認するか、プリンターを再起動してください。</translation>
    </message>
    <message>
        <source>A heater fault stands: no work can start until the readings are good again.</source>
        <translation>ヒーターの故障が続いています：
読み取りが正常に戻るまで作業を開始できません。</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Copy Log</source>
        <translation>ログをコピー</translation>
    </message>
    <message>
        <source>How to replace the extruder?</source>
        <translation>エクストルーダーの交換方法は？</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>ノズルが詰まったら？</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>フレキシブル鋼板の取り外し方法は？</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>フレキシブル鋼板の印刷シートが傷んだら？</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>フレキシブル鋼板の取り付け方法は？</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>HEPAフィルターの交換方法は？</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>庫内のフィラメントくずの掃除方法は？</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>XY軸の動きに引っかかり音がしたら？</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>リードスクリューとガイドレールの保守間隔は？</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
</context>
<context>
    <name>ManualCalibrationWidget</name>
    <message>
        <source>Z Calibration</source>
        <translation>Z軸キャリブレーション</translation>
    </message>
    <message>
        <source>The extruder initializes the movement...</source>
        <translation>エクストルーダーの動作を初期化しています...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Please insert the leveling card between the nozzle and the platform, click Z button, slide the leveling card to feel the friction, indicating that the spacing (mm) is appropriate, click ok</source>
        <translation>レベリングカードをノズルとプラットフォームの間に差し込み、Zボタンを押してください。カードを動かしてわずかな抵抗を感じれば間隔（mm）は適切です。「完了」を押してください</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>z axis Printing height:</source>
        <translation>Z軸の印刷高さ：</translation>
    </message>
    <message>
        <source> Exceeding maximum limit, please try again</source>
        <translation> は上限を超えています。もう一度お試しください</translation>
    </message>
    <message>
        <source>Complete, z axis Printing height:</source>
        <translation>完了、Z軸の印刷高さ：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>モーション基板が原点復帰を
確認せず、作業を終了して
ヒーターを停止しました。</translation>
    </message>
</context>
<context>
    <name>ManualWidget</name>
    <message>
        <source>No Fixed</source>
        <translation>端まで</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動操作</translation>
    </message>
    <message>
        <source>Current Position</source>
        <translation>現在位置</translation>
    </message>
    <message>
        <source>I&apos;m homing! Please wait...</source>
        <translation>原点復帰中です！お待ちください...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>The axes could not be homed: the motion board did not confirm its homing. The work was ended and the heaters switched off.</source>
        <translation>モーション基板が原点復帰を
確認せず、作業を終了して
ヒーターを停止しました。</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>本体名</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>NetworkIPWidget</name>
    <message>
        <source>IP configure</source>
        <translation>IP 設定</translation>
    </message>
    <message>
        <source>Wired Network</source>
        <translation>有線ネットワーク</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP アドレス：</translation>
    </message>
    <message>
        <source>Mask address:</source>
        <translation>サブネットマスク：</translation>
    </message>
    <message>
        <source>Gateway address:</source>
        <translation>ゲートウェイ：</translation>
    </message>
    <message>
        <source>dns:</source>
        <translation>DNS：</translation>
    </message>
    <message>
        <source>NetWork Set</source>
        <translation>ネットワーク設定</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>接続済み</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>無効なIPアドレスです。</translation>
    </message>
</context>
<context>
    <name>PictureListWidget</name>
    <message>
        <source>Delete Failed!</source>
        <translation>削除に失敗しました！</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>削除しました！</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>印刷中</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>予熱</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>印刷リスト</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>フィラメント</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動操作</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>プリンター情報</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>ログ保存</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>プラットフォーム</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>ホットスポット</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>有線LAN</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>手動キャリブレーション</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>自動レベリング</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>レベリングパターン</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>原点復帰</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>ノズル清掃</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>エアフィルター</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>庫内温度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>本体名</translation>
    </message>
</context>
<context>
    <name>PlatformWidget</name>
    <message>
        <source>Platform</source>
        <translation>プラットフォーム</translation>
    </message>
    <message>
        <source>PEI Membrane: </source>
        <translation>PEIシート：</translation>
    </message>
    <message>
        <source>Bule Membrane: </source>
        <translation>ブルーシート：</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Video</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Play Fail!</source>
        <translation>再生に失敗しました！</translation>
    </message>
    <message>
        <source>Delete Failed!</source>
        <translation>削除に失敗しました！</translation>
    </message>
    <message>
        <source>Delete Success!</source>
        <translation>削除しました！</translation>
    </message>
</context>
<context>
    <name>PolarClient</name>
    <message>
        <source>Waiting for connection</source>
        <translation>接続を待っています</translation>
    </message>
    <message>
        <source>Polar Cloud sent an invalid serial number.</source>
        <translation>Polar Cloud から無効な
シリアル番号が届きました。</translation>
    </message>
    <message>
        <source>The supplied e-mail or PIN
does not match an existing
Polar Cloud account or PIN.</source>
        <translation>入力したメールまたは PIN が
既存の Polar Cloud の
アカウントまたは PIN と一致しません。</translation>
    </message>
    <message>
        <source>Printer already exists with
the MAC and it is not owned
by the supplied account.</source>
        <translation>この MAC のプリンターは
すでに存在し、入力した
アカウントの所有ではありません。</translation>
    </message>
    <message>
        <source>The register command from the
printer is missing the required
mfg field.</source>
        <translation>プリンターの登録コマンドに
必須の mfg フィールドが
ありません。</translation>
    </message>
    <message>
        <source>The mfg field in the register
command specifies an unrecognized
manufacture.</source>
        <translation>登録コマンドの mfg フィールドが
認識できないメーカーを
指定しています。</translation>
    </message>
    <message>
        <source>A server error of some sort
has occurred; try again in a bit.</source>
        <translation>サーバーエラーが発生しました。
しばらくしてから再試行してください。</translation>
    </message>
    <message>
        <source>the printer was deleted
 in the cloud or has 
never registered</source>
        <translation>プリンターはクラウドで
削除されたか
登録されていません</translation>
    </message>
    <message>
        <source>MAC has been registered,
or local and polar 
cloud key mismatches</source>
        <translation>MAC は登録済みか、
ローカルと Polar クラウドの
キーが一致しません</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PreheatItem</name>
    <message>
        <source>Heating</source>
        <translation>加熱</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>PreheatWidget</name>
    <message>
        <source>Extruder</source>
        <translation>エクストルーダー</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>プラットフォーム</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Preheating was stopped: the motion board restarted or failed.</source>
        <translation>予熱を停止しました：
モーション基板が再起動したか、
故障しました。</translation>
    </message>
</context>
<context>
    <name>PrintListWidget</name>
    <message>
        <source>List</source>
        <translation>印刷リスト</translation>
    </message>
    <message>
        <source>There is no historical record</source>
        <translation>履歴はありません</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>There is no File!</source>
        <translation>ファイルがありません！</translation>
    </message>
    <message>
        <source>Sure to remove it?</source>
        <translation>削除しますか？</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Success to delete model.</source>
        <translation>モデルを削除しました。</translation>
    </message>
    <message>
        <source>Fail to delete model, please try again later.</source>
        <translation>モデルの削除に失敗しました。
後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>no File</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>Please reinsert the usb disk!</source>
        <translation>USBメモリを差し直してください！</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USBメモリの
空き容量が不足しています</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy to disk failed!, please try again later.</source>
        <translation>USBへのコピーに失敗しました。
後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>Copy Success</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>ファイルがありません</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失敗しました！</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功しました！</translation>
    </message>
</context>
<context>
    <name>PrinterInfoWidget</name>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
</context>
<context>
    <name>PrinterQMCloud</name>
    <message>
        <source>Fail to download model</source>
        <translation>モデルの
ダウンロードに失敗しました</translation>
    </message>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>クラウドのジョブを
ダウンロード中...</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>モデルのダウンロードに
失敗しました：
ストレージがいっぱいです</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cloud tasks downloading...</source>
        <translation>クラウドのジョブを
ダウンロード中...</translation>
    </message>
    <message>
        <source>Fail to download model</source>
        <translation>モデルの
ダウンロードに失敗しました</translation>
    </message>
    <message>
        <source>Fail to download model: storage full</source>
        <translation>モデルのダウンロードに
失敗しました：
ストレージがいっぱいです</translation>
    </message>
    <message>
        <source>Fail to download model: size unknown</source>
        <translation>モデルのダウンロードに
失敗しました：サイズが不明です</translation>
    </message>
</context>
<context>
    <name>ReplaceExtruderWidget</name>
    <message>
        <source>How to replace the nozzle?</source>
        <translation>ノズルの交換方法は？</translation>
    </message>
    <message>
        <source>Screw</source>
        <translation>ネジ</translation>
    </message>
    <message>
        <source>1. Loosen the fixing screw according to the picture and remove the nozzle assembly downward</source>
        <translation>1. 図のように固定ネジを緩め、ノズルユニットを下に引き抜きます</translation>
    </message>
    <message>
        <source>2. Install the new nozzle assembly</source>
        <translation>2. 新しいノズルユニットを取り付けます</translation>
    </message>
    <message>
        <source>What about the nozzle plug?</source>
        <translation>ノズルが詰まったら？</translation>
    </message>
    <message>
        <source>Method 1: Preheat the nozzle, heat the nozzle to the temperature of the material used, pull out the wire guide tube, press the handle, pull out the wire material, and insert the needle into the nozzle for dredging</source>
        <translation>方法1：ノズルを使用材料の温度まで予熱し、ガイドチューブを抜き、レバーを押してフィラメントを引き抜き、ニードルをノズルに差し込んで詰まりを取ります</translation>
    </message>
    <message>
        <source>Method 2: Method 1 is invalid. Replace the nozzle assembly by referring to the disassembly method of the nozzle assembly</source>
        <translation>方法2：方法1で直らない場合は、ノズルユニットの取り外し方法を参考にノズルユニットを交換してください</translation>
    </message>
    <message>
        <source>How to remove flexible platform steel plate?</source>
        <translation>フレキシブル鋼板の取り外し方法は？</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>unlock</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>Please rotate the lock by 180 degrees according to the picture to remove the platform steel plate</source>
        <translation>図のようにロックを180度回して鋼板を取り外してください</translation>
    </message>
    <message>
        <source>Note: After printing, the printing platform is in a high temperature state due to the nozzle, so it is recommended to take the model after cooling. It is recommended to remove the model after removing the platform steel plate, and operate it outside the cabin as far as possible</source>
        <translation>注意：印刷直後はプラットフォームが高温のため、冷めてからモデルを取り出してください。鋼板を外してからモデルを取り、できるだけ庫外で作業してください</translation>
    </message>
    <message>
        <source>What if the print film on the steel plate of flexible platform is damaged?</source>
        <translation>フレキシブル鋼板の印刷シートが傷んだら？</translation>
    </message>
    <message>
        <source>The platform plate needs to be replaced completely. Please replace the new flexible platform plate</source>
        <translation>プラットフォーム板ごと交換が必要です。新しいフレキシブル鋼板に交換してください</translation>
    </message>
    <message>
        <source>How to place flexible platform steel plate?</source>
        <translation>フレキシブル鋼板の取り付け方法は？</translation>
    </message>
    <message>
        <source>1. Install the flexible steel plate on the platform, and insert four spring buckles into the rear end</source>
        <translation>1. フレキシブル鋼板をプラットフォームに載せ、4つのスプリングクリップを後端に差し込みます</translation>
    </message>
    <message>
        <source>2. Rotate the lock 90 degrees to press the flexible steel plate</source>
        <translation>2. ロックを90度回して鋼板を固定します</translation>
    </message>
    <message>
        <source>How to replace the HEPA air filter?</source>
        <translation>HEPAフィルターの交換方法は？</translation>
    </message>
    <message>
        <source>Please press the handle as shown to open the cover, remove the HEPA filter and put in the new filter</source>
        <translation>図のようにハンドルを押してカバーを開け、HEPAフィルターを取り出して新しいものを入れてください</translation>
    </message>
    <message>
        <source>Note: If the device is frequently used, it is recommended to replace it every 15 days</source>
        <translation>注意：使用頻度が高い場合は15日ごとの交換をおすすめします</translation>
    </message>
    <message>
        <source>How to clean the wire debris in the chamber of the equipment?</source>
        <translation>庫内のフィラメントくずの掃除方法は？</translation>
    </message>
    <message>
        <source>It is necessary to clean the residual silk material in the cavity in time, because the amount of silk material will interfere with the Z axis, which may lead to poor accuracy or abnormal printing</source>
        <translation>庫内に残ったフィラメントは早めに掃除してください。たまるとZ軸に干渉し、精度低下や印刷異常の原因になります</translation>
    </message>
    <message>
        <source>1. Move the platform to the top 
2. Clean the debris from the cavity with a cleaning brush</source>
        <translation>1. プラットフォームを一番上に移動します 
2. 清掃ブラシで庫内のくずを取り除きます</translation>
    </message>
    <message>
        <source>What about the sound of XY axis movement stuck?</source>
        <translation>XY軸の動きに引っかかり音がしたら？</translation>
    </message>
    <message>
        <source>1. Please first confirm whether the XY axis is abnormal, such as the XY axis is not vertical, there is deformation, foreign body stuck 
2. Use lubricating oil smear, move back and forth to check whether there is abnormal sound 
3. The above investigation can not be done, please shoot relevant video, continuous official after-sales service of local dealers or Orvane after-sales service: service@orvane.com</source>
        <translation>1. まずXY軸に異常がないか確認してください（XY軸が直角でない、変形している、異物が挟まっているなど） 
2. 潤滑油を塗り、前後に動かして異音がないか確認してください 
3. 以上で解決しない場合は、動画を撮影して販売店の正規アフターサービスまたはOrvaneアフターサービスにご連絡ください：service@orvane.com</translation>
    </message>
    <message>
        <source>How long should lead screw and guide rail be maintained?</source>
        <translation>リードスクリューとガイドレールの保守間隔は？</translation>
    </message>
    <message>
        <source>It is recommended to apply lubricating oil to the guide screw every 1 month.Please pay attention to whether the guide rail is contaminated with foreign matter before applying, and clean it up in advance</source>
        <translation>リードスクリューには1か月ごとに潤滑油を塗ってください。塗る前にガイドレールに異物がないか確認し、あれば先に掃除してください</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
</context>
<context>
    <name>SaveLogWidget</name>
    <message>
        <source>Save Log</source>
        <translation>ログ保存</translation>
    </message>
    <message>
        <source>Please Press the Start button after inserting the U Stick</source>
        <translation>USBメモリを挿してから開始ボタンを押してください</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>ログをコピー</translation>
    </message>
    <message>
        <source>No u disk is detected, please insert u disk</source>
        <translation>USBメモリが見つかりません。USBメモリを挿してください</translation>
    </message>
    <message>
        <source>Insufficient space on the USB drive</source>
        <translation>USBメモリの
空き容量が不足しています</translation>
    </message>
    <message>
        <source>Saving log, please wait...</source>
        <translation>ログを保存しています。お待ちください...</translation>
    </message>
    <message>
        <source>Log saved failed!</source>
        <translation>ログの保存に失敗しました！</translation>
    </message>
    <message>
        <source>Log saved successfully</source>
        <translation>ログを保存しました</translation>
    </message>
</context>
<context>
    <name>SerialNumberWidget</name>
    <message>
        <source>Serial Number: </source>
        <translation>シリアル番号：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>本体名</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>エアフィルター</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>プラットフォーム保温</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>庫内ライト</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>フィラメント検出</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>停電後の印刷再開</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>自動電源オフ</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>明るさ設定</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>工場出荷時に戻す</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>印刷完了後に電源を切りますか？</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>工場出荷時の設定に戻しますか？</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>フィラメントなし</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>フィラメントあり</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>レベリングと
校正</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>原点復帰</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動操作</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>ツール</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>確認中です。お待ちください...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>アップデートを確認できません。ネットワークを確認してください</translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 時間 %2 分</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Browsing...</source>
        <translation>表示中...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>ステータス：</translation>
    </message>
    <message>
        <source>Photo Finish</source>
        <translation>撮影完了</translation>
    </message>
</context>
<context>
    <name>WifiApWidget</name>
    <message>
        <source>WLan Hotspot</source>
        <translation>Wi-Fi ホットスポット</translation>
    </message>
    <message>
        <source>WLan Hotspot closed</source>
        <translation>Wi-Fi ホットスポットはオフです</translation>
    </message>
    <message>
        <source>SSID:     </source>
        <translation>ネットワーク名：     </translation>
    </message>
    <message>
        <source>Password:     </source>
        <translation>パスワード：     </translation>
    </message>
    <message>
        <source>IP Address:     </source>
        <translation>IP アドレス：     </translation>
    </message>
    <message>
        <source>Set Hotspot</source>
        <translation>ホットスポット設定</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>ネットワーク名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>パスワードが短すぎます</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>パスワードが 8 文字未満です</translation>
    </message>
    <message>
        <source>SSID is null!</source>
        <translation>ネットワーク名が空です！</translation>
    </message>
    <message>
        <source>Invalid hotspot name or password</source>
        <translation>ホットスポット名または
パスワードが無効です</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>成功しました！</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失敗しました！</translation>
    </message>
</context>
<context>
    <name>WlanWidget</name>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Available wifi</source>
        <translation>利用可能な Wi-Fi</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード：</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>scanning...</source>
        <translation>スキャン中...</translation>
    </message>
    <message>
        <source>Available wifi closed</source>
        <translation>Wi-Fi はオフです</translation>
    </message>
    <message>
        <source>The SSID has been connected</source>
        <translation>このネットワークに接続済みです</translation>
    </message>
    <message>
        <source>Wifi Connect</source>
        <translation>Wi-Fi 接続</translation>
    </message>
    <message>
        <source>Connecting,please wait</source>
        <translation>接続中です。お待ちください</translation>
    </message>
    <message>
        <source>Password too short</source>
        <translation>パスワードが短すぎます</translation>
    </message>
    <message>
        <source>Password is less than 8 characters</source>
        <translation>パスワードが 8 文字未満です</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connect timeout!</source>
        <translation>接続がタイムアウトしました！</translation>
    </message>
    <message>
        <source>Forget SSID</source>
        <translation>ネットワークを削除</translation>
    </message>
    <message>
        <source>Forget SSID, Are you sure?</source>
        <translation>このネットワークを削除しますか？</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失敗しました！</translation>
    </message>
</context>
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>メートル法</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>ヤード・ポンド法</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
</context>
</TS>
