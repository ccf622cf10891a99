<?= $again_note ?>
    <center>
    <table>
        <tr>
            <td colspan="2" class="header">
@@thanks:markup@@<a href="<?= htmlspecialchars($thanks_onward, ENT_QUOTES) ?>">@@linkText:markup@@</a>
            </td>
        </tr>
        <tr>
            <td class="field">
                Transaction ID:</td>
            <td><?= htmlspecialchars($resArray['TRANSACTIONID'] ?? '') ?></td>
        </tr>
        <tr>
            <td class="field">
                Amount:</td>
            <td><?= htmlspecialchars(urldecode($currCodeType)) ?> <?= htmlspecialchars($resArray['AMT'] ?? '') ?></td>
        </tr>
        <tr>
            <td class="field">
                AVS:</td>
            <td><?= htmlspecialchars($resArray['AVSCODE'] ?? '') ?></td>
        </tr>
        <tr>
            <td class="field">
                CVV2:</td>
            <td><?= htmlspecialchars($resArray['CVV2MATCH'] ?? '') ?></td>
        </tr>
    </table>
    </center>
